#pragma once

#include "engine/asset/bundle_file.h"

namespace playpen::pack {

/// Turns source files into the files that ship. Called for the built-in resources and for each pack, with
/// their files by project path, before references are followed.
void RunBuildSteps(engine::FileSet& files);

}  // namespace playpen::pack
