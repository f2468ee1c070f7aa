#include "foundation/file_helper.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "engine/core/log.h"
#include "engine/io/application.h"
#include "engine/io/digest.h"
#include "engine/io/files.h"

namespace playpen {

namespace io = engine::io;

std::string Platform::STREAMING_ASSETS_PATH() {
  return engine::Application::streamingAssetsPath();
}

std::string Platform::PERSISTENT_DATA_PATH() {
  return engine::Application::persistentDataPath();
}

namespace FileHelper {
namespace {

constexpr int kBytesPerKiB = 1024;

bool Lists(const Names& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

int AttributesOf(const std::string& path) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0) throw io::FileError("examine", path, errno);
  int attributes = FileAttributes::None;
  if (!(status.st_mode & S_IWUSR)) attributes |= FileAttributes::ReadOnly;
  if (io::FileName(path).starts_with('.')) attributes |= FileAttributes::Hidden;
  if (S_ISDIR(status.st_mode)) attributes |= FileAttributes::Directory;
  if (S_ISLNK(status.st_mode)) attributes |= FileAttributes::Link;
  return attributes == FileAttributes::None ? FileAttributes::Normal : attributes;
}

}  // namespace

std::string GetPathWithoutExtension(std::string_view fullName) {
  return std::string(fullName.substr(0, fullName.rfind('.')));
}

std::string AbsoluteToRelativePath(std::string_view rootPath, std::string_view absolutePath) {
  std::string path(absolutePath);
  std::replace(path.begin(), path.end(), '\\', '/');
  const size_t root = path.rfind(rootPath);
  if (root == std::string::npos) return path;
  path.erase(0, root + rootPath.size());
  return path.starts_with('/') ? path.substr(1) : path;
}

void ConfirmDirectory(const std::string& dir) {
  io::CreateFolders(dir);
}

void WriteTextToFile(const std::string& path, std::string_view text) {
  WriteBytesToFile(path, text, std::ssize(text));
}

void WriteBytesToFile(const std::string& path, std::string_view bytes, int64_t length) {
  if (length > std::ssize(bytes))
    throw std::invalid_argument("Fewer bytes than the length asked for: " + path);
  io::WriteFile(path, bytes.substr(0, std::max<int64_t>(length, 0)));
}

void CreateAssetbundleFile(const std::string& path, std::string_view bytes, int64_t length) {
  if (!io::FolderExists(io::ParentFolder(io::AbsolutePath(path)))) throw io::FileError("write", path, ENOENT);
  WriteBytesToFile(path, bytes, length);
}

bool CopyFile(const std::string& src, const std::string& dest, bool overwrite) {
  if (!io::FileExists(src)) return false;
  if (!overwrite && io::FileExists(dest)) throw io::FileError("copy onto", dest, EEXIST);
  io::CopyFile(src, dest);
  return true;
}

bool IsIgnoreFile(std::string_view fileName, const Names& ignoreExtensions) {
  return Lists(ignoreExtensions, io::Extension(fileName));
}

bool IsIgnoreFolder(std::string_view fullName, const Names& ignoreFolders) {
  while (fullName.ends_with('/')) fullName.remove_suffix(1);
  return Lists(ignoreFolders, io::FileName(fullName));
}

bool CopyDirectoryAllChildren(const std::string& srcFolder, const std::string& destFolder,
                              const Names& ignoreExtensions, const Names& ignoreFolders, bool isCover,
                              const std::function<void(const std::string& target)>& notify) {
  if (IsIgnoreFolder(srcFolder, ignoreFolders)) return true;
  try {
    if (!io::FolderExists(srcFolder)) throw io::FileError("copy", srcFolder, ENOENT);
    for (const std::string& name : io::ListFiles(srcFolder)) {
      const std::string target = io::JoinPath(destFolder, name);
      if (IsIgnoreFile(name, ignoreExtensions) || (!isCover && io::FileExists(target))) continue;
      io::CopyFile(io::JoinPath(srcFolder, name), target);
      if (notify) notify(target);
    }
    bool complete = true;
    for (const std::string& name : io::ListFolders(srcFolder)) {
      complete &= CopyDirectoryAllChildren(io::JoinPath(srcFolder, name), io::JoinPath(destFolder, name),
                                           ignoreExtensions, ignoreFolders, isCover, notify);
    }
    return complete;
  } catch (const std::exception& error) {
    engine::Log::Error(error.what());
    return false;
  }
}

int GetAllFileSize(const std::string& folder) {
  int64_t total = 0;
  for (const std::string& name : io::ListFilesBelow(folder)) {
    total += GetFileSize(io::JoinPath(folder, name)) / kBytesPerKiB;
  }
  return static_cast<int>(total);
}

int64_t GetFileSize(const std::string& filePath) {
  return io::FileSize(filePath).value_or(0);
}

uint32_t GetFileCrc(const std::string& filePath) {
  return io::FileExists(filePath) ? io::Crc32OfFile(filePath) : 0;
}

void DeleteFile(const std::string& path, const std::string& name) {
  io::RemoveFile(path + name);
}

bool DeleteFiles(const std::string& path, const std::string& filesName) {
  try {
    return io::FolderExists(path) && io::RemoveFile(io::JoinPath(path, filesName));
  } catch (const io::FileError&) {
    return false;
  }
}

void DeleteAllChild(const std::string& path, int filter) {
  for (const std::string& name : io::ListFiles(path)) {
    const std::string file = io::JoinPath(path, name);
    if (!(AttributesOf(file) & filter)) io::RemoveFile(file);
  }
  for (const std::string& name : io::ListFolders(path)) {
    const std::string folder = io::JoinPath(path, name);
    if (!(AttributesOf(folder) & filter)) io::RemoveFolder(folder);
  }
}

}  // namespace FileHelper
}  // namespace playpen
