/*
 * Wraps POSIX descriptors in File, which closes its descriptor when destroyed and turns failed
 * calls into FileError. Reads and writes pass their own offset, so no shared file position is
 * involved. AtomicFile builds on File: it appends to a draft in the target's folder, and Commit
 * syncs the draft, gives it a name if it has none, and renames it over the target.
 */
#include "engine/io/file.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>
#include <utility>

#include "engine/io/digest.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/io/system_random.h"

namespace engine::io {
namespace {

constexpr mode_t kFileMode = 0666;
constexpr size_t kBlockSize = 256 * 1024;
constexpr size_t kDraftNameBytes = 6;
constexpr const char* kOwnDescriptors = "/proc/self/fd";

// A bare file name has no parent folder; "." stands in, because open and CreateFolders need a real
// folder to work on.
std::string FolderOf(const std::string& path) {
  const std::string folder = ParentFolder(path);
  return folder.empty() ? "." : folder;
}

}  // namespace

FileError::FileError(std::string_view action, std::string_view path, int errorNumber)
    : runtime_error(
          fmt::format("Cannot {} {}: {}", action, path, std::generic_category().message(errorNumber))) {}

File File::OpenToRead(const std::string& path) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) throw FileError("read", path, errno);
  // Takes ownership before the check below, so that the descriptor is closed when that check
  // throws.
  File file(descriptor, path);
  struct stat status;
  // Opening a folder for reading succeeds on Linux and only a later read would fail, so it is
  // refused here.
  if (fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode)) throw FileError("read", path, EISDIR);
  return file;
}

File File::OpenToWrite(const std::string& path) {
  CreateFolders(FolderOf(path));
  const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kFileMode);
  if (descriptor < 0) throw FileError("write", path, errno);
  return File(descriptor, path);
}

File::File(File&& other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1)), m_path(std::move(other.m_path)) {}

// Swaps, so the descriptor held before is closed when `other` is destroyed, not at once.
File& File::operator=(File&& other) noexcept {
  std::swap(m_descriptor, other.m_descriptor);
  std::swap(m_path, other.m_path);
  return *this;
}

File::~File() {
  if (m_descriptor >= 0) close(m_descriptor);
}

int64_t File::size() const {
  struct stat status;
  if (fstat(m_descriptor, &status) != 0) throw FileError("measure", m_path, errno);
  return status.st_size;
}

size_t File::Read(int64_t offset, char* buffer, size_t count) const {
  size_t done = 0;
  // One pread may deliver less than was asked for, so it is repeated until the count is reached or
  // 0 marks the end of the file. A call interrupted by a signal is simply tried again.
  while (done < count) {
    const ssize_t got = pread(m_descriptor, buffer + done, count - done, offset + done);
    if (got == 0) break;
    if (got < 0 && errno != EINTR) throw FileError("read", m_path, errno);
    if (got > 0) done += got;
  }
  return done;
}

std::string File::Read(int64_t offset, size_t count) const {
  // A count from a damaged header must not decide how much is allocated.
  const size_t available = std::max<int64_t>(size() - offset, 0);
  // In a file of 100 bytes, offset 90 with count 1000 allocates 10 bytes, and offset 120 allocates
  // none.
  std::string bytes(std::min(count, available), '\0');
  // The file may have shrunk since it was measured, so the text is cut to what was really read.
  bytes.resize(Read(offset, bytes.data(), bytes.size()));
  return bytes;
}

// One buffer serves all blocks, so `sink` must not keep the view after it returns. A file of 600
// KiB arrives as 256, 256 and 88 KiB.
void File::ReadBlocks(const ByteSink& sink) const {
  std::string block(kBlockSize, '\0');
  int64_t offset = 0;
  while (const size_t count = Read(offset, block.data(), block.size())) {
    sink({block.data(), count});
    offset += count;
  }
}

void File::Write(int64_t offset, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = pwrite(m_descriptor, bytes.data(), bytes.size(), offset);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) throw FileError("write", m_path, errno);
    bytes.remove_prefix(written);
    offset += written;
  }
}

void File::Resize(int64_t size) {
  if (ftruncate(m_descriptor, size) != 0) throw FileError("resize", m_path, errno);
}

void File::Sync() {
  if (fdatasync(m_descriptor) != 0) throw FileError("write", m_path, errno);
}

// OpenDraft uses the draft path and may set m_draftHasName, so both members must stay declared
// before m_draft, or their initialization would come too late.
AtomicFile::AtomicFile(const std::string& path)
    : m_draftPath(JoinPath(FolderOf(path), "." + ToHex(SystemRandomBytes(kDraftNameBytes)) + ".draft")),
      m_draft(OpenDraft(path)) {}

AtomicFile::~AtomicFile() {
  if (m_draftHasName) unlink(m_draftPath.c_str());
}

// Where the system allows it the draft has no name, so that a killed process leaves nothing behind.
File AtomicFile::OpenDraft(const std::string& path) {
  const std::string folder = FolderOf(path);
  CreateFolders(folder);
  int descriptor = -1;
  // Commit can name a nameless draft only through this folder; without it, or where O_TMPFILE is
  // refused, a draft with a random name is used.
  if (FolderExists(kOwnDescriptors))
    descriptor = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, kFileMode);
  if (descriptor < 0) {
    descriptor = open(m_draftPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kFileMode);
    if (descriptor < 0) throw FileError("write", path, errno);
    m_draftHasName = true;
  }
  // The File carries the target's path and not the draft's: errors then name the target, and
  // Commit renames to it.
  return File(descriptor, path);
}

void AtomicFile::Append(std::string_view bytes) {
  m_draft.Write(m_size, bytes);
  m_size += bytes.size();
}

void AtomicFile::Commit() {
  // The data must reach the disk before the rename, or a power cut could leave the new name on
  // incomplete contents.
  m_draft.Sync();
  if (!m_draftHasName) {
    const std::string self = fmt::format("{}/{}", kOwnDescriptors, m_draft.m_descriptor);
    // linkat cannot replace an existing file, so the draft first gets its own name and rename then
    // does the replacing. AT_SYMLINK_FOLLOW links the open file itself and not the entry in /proc.
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, m_draftPath.c_str(), AT_SYMLINK_FOLLOW) != 0) {
      throw FileError("write", m_draft.path(), errno);
    }
    // From here until the rename succeeds, the destructor has a name to remove.
    m_draftHasName = true;
  }
  if (rename(m_draftPath.c_str(), m_draft.path().c_str()) != 0)
    throw FileError("write", m_draft.path(), errno);
  m_draftHasName = false;
}

}  // namespace engine::io
