#pragma once

#include "pack/dependencies.h"
#include "pack/project.h"

namespace playpen::pack {

/// The bundles and the two manifests of a pack, by their path in the pack's folder.
struct PackFiles {
  const Pack* pack = nullptr;
  FileSet installed;  ///< As they lie on a device.
  FileSet served;     ///< As they are downloaded.
};

PackFiles BuildPackFiles(const Pack& pack, const Dependencies& dependencies);

}  // namespace playpen::pack
