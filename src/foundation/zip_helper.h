#pragma once

#include <cstdint>
#include <string>

#include "engine/io/zip.h"

/// Zip archives of whole folders. Every failure is thrown to the caller; any thread may call.
namespace playpen::ZipHelper {

/// An archive that holds more is refused whole. A hot fix replaces a few bundles and scripts; these leave
/// room for a whole main app, and keep a hostile archive from filling the device.
inline constexpr int64_t MAX_ENTRIES = 4096;
inline constexpr int64_t MAX_UNPACKED_BYTES = int64_t{256} << 20;
inline constexpr engine::io::ZipLimits LIMITS{.entries = MAX_ENTRIES, .bytes = MAX_UNPACKED_BYTES};

/// Packs every file below the folder into a new archive. Empty folders are not stored.
inline void CreateZip(const std::string& sourceFilePath, const std::string& destinationZipFilePath) {
  engine::io::ZipFolder(sourceFilePath, destinationZipFilePath);
}

/// Unpacks the archive `srcDirPath` over the folder `destDirPath`. One that is damaged, passes `LIMITS`
/// or has an entry that would land outside the folder is refused, and writes nothing.
inline void UnzipFile(const std::string& srcDirPath, const std::string& destDirPath) {
  engine::io::Unzip(srcDirPath, destDirPath, LIMITS);
}

/// Whether `UnzipFile` would find nothing wrong with the archive.
inline bool IsSoundZip(const std::string& path) {
  return engine::io::IsSoundZip(path, LIMITS);
}

}  // namespace playpen::ZipHelper
