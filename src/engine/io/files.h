#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/file.h"
#include "engine/io/paths.h"

/// Whole files and folders. Failures are thrown as FileError, and any thread may call.
namespace engine::io {

bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);

/// The length in bytes; nothing when there is no such file.
std::optional<int64_t> FileSize(const std::string& path);

/// When the file was last written, in seconds since 1970; nothing when there is no such file.
std::optional<int64_t> ModifiedTime(const std::string& path);
void SetModifiedTime(const std::string& path, int64_t secondsSince1970);

std::string ReadFile(const std::string& path);
/// Nothing when the file is missing or cannot be read.
std::optional<std::string> TryReadFile(const std::string& path);

/// Creates the folders and replaces the file in one step: whenever the process dies, the path holds the old
/// bytes or the new ones.
void WriteFile(const std::string& path, std::string_view bytes);

/// Replaces `to` as WriteFile does.
void CopyFile(const std::string& from, const std::string& to);
/// Copies every file below `from`, over whatever `to` already holds.
void CopyFolder(const std::string& from, const std::string& to);

/// Moves a file or a folder, creating the folders that lead to `to`. A file there is replaced in one step.
void Move(const std::string& from, const std::string& to);

/// Creates the folder and those that lead to it, unless they exist.
void CreateFolders(const std::string& path);

/// Answers whether there was such a file.
bool RemoveFile(const std::string& path);
/// Removes the folder with all that it holds, and answers whether there was one.
bool RemoveFolder(const std::string& path);

/// The sorted names of the files directly in a folder; none when it does not exist.
std::vector<std::string> ListFiles(const std::string& folder);
/// The sorted names of the folders directly in a folder; none when it does not exist.
std::vector<std::string> ListFolders(const std::string& folder);
/// The sorted paths, relative to the folder, of the files at any depth. Links to folders are not followed.
std::vector<std::string> ListFilesBelow(const std::string& folder);

/// The bytes that can still be written to the disk that holds `path`.
int64_t FreeDiskSpace(const std::string& path);

}  // namespace engine::io
