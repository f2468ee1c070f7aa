/*
 * Works on whole files and folders by path, using POSIX calls and std::filesystem, and reports
 * failures as FileError. Whole-file writes and copies go through AtomicFile, so a reader of the
 * target meets either the old contents or the new. The three listing functions share one template
 * and differ in the iterator and in the type of entry they want. Move builds on the copying and
 * removing functions when a plain rename cannot do the job.
 */
#include "engine/io/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace engine::io {
namespace {

namespace fs = std::filesystem;

// Follows links, so a link to a regular file counts as that file. Folders, devices and pipes give
// nothing, just as a missing path does.
std::optional<struct stat> StatusOfFile(const std::string& path) {
  struct stat status;
  if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return status;
}

template <class Iterator>
std::vector<std::string> List(const std::string& folder, fs::file_type wanted) {
  std::vector<std::string> names;
  if (!FolderExists(folder)) return names;
  const std::string prefix = JoinPath(folder, "");
  std::error_code error;
  // The error code is checked before the iterator is used again, so a failure at the start or
  // midway ends the loop and is thrown below, and no partial list is returned.
  for (Iterator entry(prefix, error); !error && entry != Iterator(); entry.increment(error)) {
    std::error_code vanished;
    // An entry deleted since it was found gets another type and is skipped; its error is kept
    // apart so that the listing goes on.
    if (entry->status(vanished).type() == wanted)
      names.push_back(entry->path().string().substr(prefix.size()));
  }
  if (error) throw FileError("list", folder, error.value());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

bool FileExists(const std::string& path) {
  return StatusOfFile(path).has_value();
}

bool FolderExists(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::optional<int64_t> FileSize(const std::string& path) {
  if (const auto status = StatusOfFile(path)) return status->st_size;
  return std::nullopt;
}

std::optional<int64_t> ModifiedTime(const std::string& path) {
  if (const auto status = StatusOfFile(path)) return status->st_mtime;
  return std::nullopt;
}

void SetModifiedTime(const std::string& path, int64_t secondsSince1970) {
  // UTIME_OMIT leaves the access time alone; the second entry sets the modification time to a
  // whole second.
  const timespec accessedAndModified[] = {{.tv_nsec = UTIME_OMIT}, {.tv_sec = secondsSince1970}};
  if (utimensat(AT_FDCWD, path.c_str(), accessedAndModified, 0) != 0) throw FileError("date", path, errno);
}

std::string ReadFile(const std::string& path) {
  const File file = File::OpenToRead(path);
  // The size is taken once: bytes appended after that are not read, and a file that shrinks gives
  // a shorter text.
  return file.Read(0, file.size());
}

std::optional<std::string> TryReadFile(const std::string& path) {
  if (!FileExists(path)) return std::nullopt;
  // The file can vanish after the check, or exist but be closed to this process; both end as
  // nothing.
  try {
    return ReadFile(path);
  } catch (const FileError&) {
    return std::nullopt;
  }
}

void WriteFile(const std::string& path, std::string_view bytes) {
  AtomicFile file(path);
  file.Append(bytes);
  file.Commit();
}

void CopyFile(const std::string& from, const std::string& to) {
  const File source = File::OpenToRead(from);
  AtomicFile copy(to);
  // Passes on one block at a time, so memory use does not grow with the file. If a read throws,
  // the uncommitted copy is dropped and `to` stays as it was.
  source.ReadBlocks([&](std::string_view block) { copy.Append(block); });
  copy.Commit();
}

void CopyFolder(const std::string& from, const std::string& to) {
  if (!FolderExists(from)) throw FileError("copy", from, ENOENT);
  CreateFolders(to);
  // The list is complete before the first copy, so files made by the copying do not enter it.
  // CopyFile creates the subfolders on the way.
  for (const std::string& name : ListFilesBelow(from)) CopyFile(JoinPath(from, name), JoinPath(to, name));
}

void Move(const std::string& from, const std::string& to) {
  CreateFolders(ParentFolder(to));
  if (rename(from.c_str(), to.c_str()) == 0) return;
  // EXDEV means that the two paths lie on different file systems, where only copying helps. In any
  // other case the action text carries the source, giving "Cannot move a to b: ".
  if (errno != EXDEV) throw FileError("move " + from + " to", to, errno);
  if (FolderExists(from)) {
    CopyFolder(from, to);
    // Removed only after the copy has succeeded; a failed copy throws first and leaves the source
    // whole.
    RemoveFolder(from);
  } else {
    CopyFile(from, to);
    RemoveFile(from);
  }
}

void CreateFolders(const std::string& path) {
  if (path.empty()) return;
  std::error_code error;
  fs::create_directories(path, error);
  if (error) throw FileError("create the folder", path, error.value());
}

bool RemoveFile(const std::string& path) {
  if (unlink(path.c_str()) == 0) return true;
  // ENOTDIR means that a part of the path is not a folder, so there can be no such file either.
  if (errno == ENOENT || errno == ENOTDIR) return false;
  throw FileError("remove", path, errno);
}

bool RemoveFolder(const std::string& path) {
  if (!FolderExists(path)) return false;
  std::error_code error;
  fs::remove_all(path, error);
  if (error) throw FileError("remove", path, error.value());
  return true;
}

std::vector<std::string> ListFiles(const std::string& folder) {
  return List<fs::directory_iterator>(folder, fs::file_type::regular);
}

std::vector<std::string> ListFolders(const std::string& folder) {
  return List<fs::directory_iterator>(folder, fs::file_type::directory);
}

std::vector<std::string> ListFilesBelow(const std::string& folder) {
  return List<fs::recursive_directory_iterator>(folder, fs::file_type::regular);
}

int64_t FreeDiskSpace(const std::string& path) {
  std::error_code error;
  const fs::space_info space = fs::space(path, error);
  if (error) throw FileError("measure the disk of", path, error.value());
  // What an ordinary process may use; `free` would also count blocks reserved for privileged ones.
  return space.available;
}

}  // namespace engine::io
