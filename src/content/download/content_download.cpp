#include "content/download/content_download.h"

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/io/files.h"

namespace playpen {
namespace {

namespace io = engine::io;
namespace Log = engine::Log;

constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kSecondsBefore1970 = 62'135'596'800;
/// Blocks are gathered up to this size. Nobody can tell, since only a trailer makes the bytes count.
constexpr size_t kWriteSize = 256 * 1024;

io::File OpenFile(const std::string& path) {
  Log::Info("WebRequestDownload - OpenFile - {}\n{}",
            io::FileExists(path) ? "read old file" : "create new file", path);
  try {
    return io::File::OpenToWrite(path);
  } catch (const io::FileError& error) {
    Log::Error("WebRequestDownload - OpenFile:{}\n{}", error.what(), path);
    io::RemoveFile(path);
    return io::File::OpenToWrite(path);
  }
}

}  // namespace

ContentDownload::ContentDownload(const std::string& fileFullName)
    : m_file(OpenFile(fileFullName + TEMP_EXTENSION_NAME)) {
  ReadLastModified();
}

void ContentDownload::ReadLastModified() {
  const int64_t bodyLength = m_file.size() - FILE_LAST_MODIFIED_SIZE;
  if (bodyLength <= 0) return;
  const auto ticks = engine::text::ParseInt64(m_file.Read(bodyLength, FILE_LAST_MODIFIED_SIZE));
  if (!ticks || *ticks / kTicksPerSecond < kSecondsBefore1970) {
    Log::Info("WebRequestDownload - ReadLastModified: {} ends without a date", m_file.path());
    return;
  }
  m_length = bodyLength;
  m_lastModified = *ticks / kTicksPerSecond - kSecondsBefore1970;
}

void ContentDownload::Restart(std::optional<int64_t> lastModified) {
  m_length = 0;
  m_unwritten.clear();
  // A date that the trailer cannot hold is as good as none.
  const bool fits = lastModified < INT64_MAX / kTicksPerSecond - kSecondsBefore1970;
  m_lastModified = fits ? lastModified : std::nullopt;
  Resume();
}

void ContentDownload::Resume() {
  // Not when there is nothing to cut: emptying a file makes some file systems write it out when it is closed.
  if (m_file.size() != m_length) m_file.Resize(m_length);
}

void ContentDownload::Append(std::string_view bytes) {
  m_unwritten += bytes;
  m_length += bytes.size();
  if (m_unwritten.size() >= kWriteSize) Flush();
}

void ContentDownload::Flush() {
  m_file.Write(m_length - m_unwritten.size(), m_unwritten);
  m_unwritten.clear();
}

void ContentDownload::Suspend() {
  if (!isResumable()) {
    io::RemoveFile(m_file.path());
    return;
  }
  Flush();
  const int64_t ticks = (*m_lastModified + kSecondsBefore1970) * kTicksPerSecond;
  m_file.Write(m_length, fmt::format("{:0{}}", ticks, FILE_LAST_MODIFIED_SIZE));
}

}  // namespace playpen
