#include "pack/build_steps.h"

#include "pack/atlases.h"

namespace playpen::pack {
namespace {

/// A step may add, replace and remove files. It throws an AssetError that names a file which it cannot use.
using BuildStep = void (*)(engine::FileSet& files);

/// In the order in which they run.
const std::initializer_list<BuildStep> kSteps = {BuildAtlases};

}  // namespace

void RunBuildSteps(engine::FileSet& files) {
  for (BuildStep step : kSteps) step(files);
}

}  // namespace playpen::pack
