#pragma once

#include "foundation/vocabulary.h"

namespace playpen::Common {

/// Instantiates a built-in template under `parent`. Every canvas text in it whose object's name begins with
/// "@" gets the words that have this name as their key.
Ref<GameObject> InstantiateDump(const std::string& path, const Ref<GameObject>& parent);

}  // namespace playpen::Common
