#pragma once

#include <string>

#include "engine/io/zip.h"

/// Zip archives of whole folders. Every failure is thrown to the caller; any thread may call.
namespace playpen::ZipHelper {

/// Packs every file below the folder into a new archive. Empty folders are not stored.
inline void CreateZip(const std::string& sourceFilePath, const std::string& destinationZipFilePath) {
  engine::io::ZipFolder(sourceFilePath, destinationZipFilePath);
}

/// Unpacks the archive `srcDirPath` over the folder `destDirPath`. An entry that is damaged or would
/// land outside the folder ends the work; the files before it stay.
inline void UnzipFile(const std::string& srcDirPath, const std::string& destDirPath) {
  engine::io::Unzip(srcDirPath, destDirPath);
}

}  // namespace playpen::ZipHelper
