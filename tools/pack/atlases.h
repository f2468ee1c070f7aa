#pragma once

#include "engine/asset/bundle_file.h"

namespace playpen::pack {

/// Replaces each "X.atlas", and the pictures of its folder, with the sheet "X.png" and the template
/// "X.prefab".
void BuildAtlases(engine::FileSet& files);

}  // namespace playpen::pack
