/*
 * Answers a folder path fixed at compile time through PLAYPEN_ASSETS_DIR.
 */
#include "pack/packer.h"

namespace playpen::pack {

std::string DefaultAssetsFolder() {
  return PLAYPEN_ASSETS_DIR;
}

}  // namespace playpen::pack
