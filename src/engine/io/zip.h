#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/io/file.h"

/// Zip archives. Failures are thrown as std::exception, and any thread may call.
namespace engine::io {

/// The archive itself is at fault: it is damaged, passes a limit, or holds an entry that the limits refuse.
/// An entry whose name leads outside the folder is a std::invalid_argument instead.
class ZipError : public FileError {
 public:
  using FileError::FileError;
};

/// How much an archive may hold, counted as it is read: the sizes that its directory gives are not trusted.
struct ZipLimits {
  int64_t entries = 0;  ///< Folder entries count too.
  int64_t bytes = 0;    ///< Of all entries together, unpacked.
  /// Why an entry of that name may not be unpacked, or empty when it may. None is refused when unset.
  std::string (*entryFault)(std::string_view name) = nullptr;
};

/// Packs every file below `folder`, at the strongest compression, into an archive that replaces
/// `archivePath`. Folders get no entries of their own.
void ZipFolder(const std::string& folder, const std::string& archivePath);

/// Unpacks the entries in order, over whatever `folder` holds. The whole archive is read first, so that one
/// that is damaged, passes a limit or names a place outside the folder writes nothing. Only an entry that
/// would be written through a link that the folder already holds ends the work half way.
void Unzip(const std::string& archivePath, const std::string& folder, const ZipLimits& limits);

/// Whether every entry can be read, matches its checksum, has an undamaged name that stays inside the
/// archive's folder and that the limits accept, and the whole stays within the limits.
bool IsSoundZip(const std::string& archivePath, const ZipLimits& limits);

}  // namespace engine::io
