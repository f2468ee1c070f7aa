#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/routine.h"
#include "foundation/better_list.h"

namespace playpen {

/// How the bytes of a text file are read. `Unicode` is UTF-16 with the low byte first.
enum class Encoding { UTF8, ASCII, Unicode, BigEndianUnicode };

}  // namespace playpen

/// The app's folders and the files in them. A path to read may also be a URL.
namespace playpen::QVUtils {

using TextCallback = engine::Delegate<void(std::string)>;

/// A folder below the persistent data folder, made when it is missing.
std::string GetWritableFolderPath(const std::string& folder);
std::string GetCachesFolderPath(const std::string& folder);
/// The phone's, with a final "/" unless it is empty.
std::string GetTemporaryFolderPath();
/// In mebibytes, on the disk of the persistent data folder.
int CheckAvailableSpace();

/// Holds up the frame, for a URL at most `timeoutSeconds`. Nothing when the bytes cannot be had.
std::optional<std::string> ReadFileOrUrl(const std::string& fullPath, double timeoutSeconds);

/// The text as UTF-8; a byte-order mark overrules `encoding`. A missing file is logged and gives the empty
/// text, as does, silently, a URL that fails or takes over 10 seconds.
std::string ReadFileAllText(const std::string& fullPath, Encoding encoding = Encoding::UTF8);
/// Does not hold up the frame. For a missing file `onFinished` is not called.
engine::Routine ReadFileAllText(std::string fullPath, Encoding encoding, TextCallback onFinished);
engine::Routine ReadFileAllText(std::string fullPath, TextCallback onFinished);

std::string ReadStreamingAssetsFileAllText(const std::string& path);
engine::Routine ReadStreamingAssetsFileAllText(const std::string& path, TextCallback onFinished);

/// As in "img_007.png".
std::string CreateFileName(const std::string& path, int no, const std::string& suffix, int minDigits);
/// The names from `startNo` up to and including `count`.
BetterList<std::string> CreateFileList(const std::string& path, int count, const std::string& suffix,
                                       int startNo, int minDigits);

/// The files at any depth, each folder's before those of its sub-folders, leaving out folders whose path ends
/// with one of `excludeDir`. ".meta" files are listed only with `needMeta`, and those of folders never.
std::vector<std::string> QueryAllFilePaths(const std::string& rootDir, bool needMeta,
                                           const std::vector<std::string>& excludeDir = {});

}  // namespace playpen::QVUtils
