#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

/// Open files, for data that is too large to hold at once. For whole files, see files.h.
namespace engine::io {

/// What every failed file operation throws; the message names the path and the reason.
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  /// "Cannot `action` `path`: " and the system's words for the error number.
  FileError(std::string_view action, std::string_view path, int errorNumber);
};

/// Takes a stream of bytes, a block at a time.
using ByteSink = std::function<void(std::string_view block)>;

/// A regular file, read and written at explicit offsets, so that several threads may read one at once.
class File {
 public:
  static File OpenToRead(const std::string& path);
  /// Creates the file and its folders when they are missing; what it holds is kept.
  static File OpenToWrite(const std::string& path);

  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  ~File();

  const std::string& path() const { return m_path; }
  int64_t size() const;

  /// Reads up to `count` bytes; fewer only at the end of the file.
  size_t Read(int64_t offset, char* buffer, size_t count) const;
  std::string Read(int64_t offset, size_t count) const;
  /// Hands the whole file to `sink`.
  void ReadBlocks(const ByteSink& sink) const;

  void Write(int64_t offset, std::string_view bytes);
  void Resize(int64_t size);
  /// Returns once the data would outlast a power cut.
  void Sync();

 private:
  friend class AtomicFile;
  File(int descriptor, std::string path) : m_descriptor(descriptor), m_path(std::move(path)) {}

  int m_descriptor;
  std::string m_path;
};

/// A file that appears at its path whole, on Commit, or not at all. Until then the old one stays as it is.
class AtomicFile {
 public:
  /// Creates the folders that lead to `path`.
  explicit AtomicFile(const std::string& path);
  ~AtomicFile();

  int64_t size() const { return m_size; }

  void Append(std::string_view bytes);
  void Commit();

 private:
  File OpenDraft(const std::string& path);

  std::string m_draftPath;
  bool m_draftHasName = false;
  File m_draft;
  int64_t m_size = 0;
};

}  // namespace engine::io
