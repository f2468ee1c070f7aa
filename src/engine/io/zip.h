#pragma once

#include <string>

/// Zip archives. Failures are thrown as std::exception, and any thread may call.
namespace engine::io {

/// Packs every file below `folder`, at the strongest compression, into an archive that replaces
/// `archivePath`. Folders get no entries of their own.
void ZipFolder(const std::string& folder, const std::string& archivePath);

/// Unpacks the entries in order, over whatever `folder` holds. An entry that is damaged or would lie outside
/// the folder ends the work: the files before it stay, and nothing of its own is written.
void Unzip(const std::string& archivePath, const std::string& folder);

/// Whether every entry can be read, matches its checksum, and has an undamaged name.
bool IsSoundZip(const std::string& archivePath);

}  // namespace engine::io
