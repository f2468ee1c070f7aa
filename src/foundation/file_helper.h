#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/routine.h"

namespace playpen {

/// The app's two base folders.
namespace Platform {

/// Read-only, packed with the app.
std::string STREAMING_ASSETS_PATH();

/// Writable; survives updates.
std::string PERSISTENT_DATA_PATH();

}  // namespace Platform

namespace Utility {

template <class T>
void Swap(T& first, T& second) {
  std::swap(first, second);
}

}  // namespace Utility

/// Bits that describe an entry of a folder. A hidden entry's name begins with a dot.
namespace FileAttributes {

constexpr int None = 0;
constexpr int ReadOnly = 1;
constexpr int Hidden = 2;
constexpr int Directory = 16;
constexpr int Normal = 128;  ///< None of the others.
constexpr int Link = 1024;

}  // namespace FileAttributes

/// The content layer's file operations. Files are always replaced in one step, and failures are thrown
/// as engine::io::FileError unless a function says otherwise.
namespace FileHelper {

using Names = std::vector<std::string>;

/// The text before the last dot, even when that dot is in a folder's name.
std::string GetPathWithoutExtension(std::string_view fullName);

/// What follows the last occurrence of `rootPath`, with forward slashes; the whole path when it has none.
std::string AbsoluteToRelativePath(std::string_view rootPath, std::string_view absolutePath);

void ConfirmDirectory(const std::string& dir);
void WriteTextToFile(const std::string& path, std::string_view text);

/// Writes the first `length` bytes, creating the file's folder.
void WriteBytesToFile(const std::string& path, std::string_view bytes, int64_t length);

/// As WriteBytesToFile, but the folder must exist.
void CreateAssetbundleFile(const std::string& path, std::string_view bytes, int64_t length);

/// Copies from a path or a URL and returns when that is done. A failed read is logged and leaves `dest`
/// as it was.
void SyncCopyStreamingAssetsToFile(const std::string& src, const std::string& dest);

/// The same copy without blocking; ends one frame after the read.
engine::Routine CopyStreamingAssetsToFile(std::string src, std::string dest);

/// Opens the bundle `name` in the folder `path` and instantiates its main asset.
engine::Routine LoadAssetbundleFromLocal(std::string path, std::string name);

/// False when `src` is missing. An existing `dest` is an error unless `overwrite` is set.
bool CopyFile(const std::string& src, const std::string& dest, bool overwrite);

/// Whether the name's extension, with its dot, is one of the list.
bool IsIgnoreFile(std::string_view fileName, const Names& ignoreExtensions);

/// Whether the last element of the path is one of the list.
bool IsIgnoreFolder(std::string_view fullName, const Names& ignoreFolders);

/// Copies a tree; existing files are replaced only with `isCover`, and `notify` hears of each new one.
/// A failure is logged and ends the work on that folder alone, and the answer is then false.
bool CopyDirectoryAllChildren(const std::string& srcFolder, const std::string& destFolder,
                              const Names& ignoreExtensions = {}, const Names& ignoreFolders = {},
                              bool isCover = false,
                              const std::function<void(const std::string& target)>& notify = {});

/// The size of a tree in KiB, each file rounded down.
int GetAllFileSize(const std::string& folder);

/// 0 for a missing file.
int64_t GetFileSize(const std::string& filePath);
uint32_t GetFileCrc(const std::string& filePath);

/// Deletes `path` + `name`, joined as they are.
void DeleteFile(const std::string& path, const std::string& name);

/// Deletes a file of a folder and answers whether it did; never throws.
bool DeleteFiles(const std::string& path, const std::string& filesName);

/// Empties a folder, except for the entries that have one of the FileAttributes in `filter`.
void DeleteAllChild(const std::string& path, int filter = FileAttributes::None);

}  // namespace FileHelper
}  // namespace playpen
