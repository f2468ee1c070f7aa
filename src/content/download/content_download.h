#pragma once

#include <optional>
#include <string>

#include "engine/io/file.h"

namespace playpen {

/// The temporary file of a download: the body so far and, between attempts, a trailer with the date of the
/// server's file. Without a trailer, as after a kill, the bytes are not trusted. Failures are thrown.
class ContentDownload {
 public:
  static constexpr char TEMP_EXTENSION_NAME[] = ".download";
  /// The trailer: the date in ticks of 100 ns since the year 1, in so many decimal digits.
  static constexpr int FILE_LAST_MODIFIED_SIZE = 32;

  /// Takes up what an earlier attempt left for this final path, or else begins empty.
  explicit ContentDownload(const std::string& fileFullName);

  const std::string& tempFileFullName() const { return m_file.path(); }
  /// Of the body, without the trailer.
  int64_t length() const { return m_length; }
  /// The date of the server's file, in seconds since 1970.
  std::optional<int64_t> lastModified() const { return m_lastModified; }
  bool isResumable() const { return m_length > 0 && m_lastModified; }

  /// Throws the bytes away, for a body that starts from the beginning.
  void Restart(std::optional<int64_t> lastModified);
  /// Takes the trailer off, for a body that goes on where this one ends.
  void Resume();
  void Append(std::string_view bytes);
  /// Makes the file hold the body and nothing else.
  void Flush();

  void ForbidResuming() { m_lastModified.reset(); }
  /// Leaves the file with its trailer if it is resumable, and removes it otherwise.
  void Suspend();

 private:
  void ReadLastModified();

  engine::io::File m_file;
  int64_t m_length = 0;
  std::optional<int64_t> m_lastModified;
  std::string m_unwritten;
};

}  // namespace playpen
