#pragma once

#include "foundation/vocabulary.h"

namespace playpen::Common {

/// Every canvas text in the tree whose object's name begins with "@" gets the words that have this name as
/// their key.
void LocaliseTexts(const Ref<GameObject>& object);

/// Instantiates a built-in template under `parent`, and localises its texts.
Ref<GameObject> InstantiateDump(const std::string& path, const Ref<GameObject>& parent);

}  // namespace playpen::Common
