#pragma once

#include <stdexcept>
#include <string>

namespace playpen {

/// How the download of one file ended.
enum class ErrorCodeEnum {
  None,
  Cancel,
  NoResponse,     ///< The request could not be made, or was answered with a status that has no code here.
  DownloadError,  ///< The connection, the disk or the check of the file failed.
  TimeOut,
  Abort,
  NotFound,
  Forbidden,
  SpaceNotEnough,
  UnmatchedLength,
};

std::string ToString(ErrorCodeEnum code);

/// A failure that knows its code.
class DownloadFailure : public std::runtime_error {
 public:
  DownloadFailure(ErrorCodeEnum code, const std::string& message) : runtime_error(message), m_code(code) {}
  ErrorCodeEnum code() const { return m_code; }

 private:
  ErrorCodeEnum m_code;
};

/// The code for whatever a download has thrown.
ErrorCodeEnum ErrorCodeOf(const std::exception& error);

}  // namespace playpen
