/*
 * Turns an exception into an error code, and a code into its name.
 */
#include "content/download/download_error.h"

#include "engine/net/http_client.h"

namespace playpen {

std::string ToString(ErrorCodeEnum code) {
  // Indexed by the enum's value, so both must keep the same order: `TimeOut` is 4 and finds the
  // fifth name.
  static constexpr const char* kNames[] = {"None",           "Cancel",         "NoResponse", "DownloadError",
                                           "TimeOut",        "Abort",          "NotFound",   "Forbidden",
                                           "SpaceNotEnough", "UnmatchedLength"};
  return kNames[static_cast<int>(code)];
}

ErrorCodeEnum ErrorCodeOf(const std::exception& error) {
  using engine::net::HttpError;
  // A failure that carries its own code needs no translation.
  if (const auto* failure = dynamic_cast<const DownloadFailure*>(&error)) return failure->code();
  if (const auto* http = dynamic_cast<const HttpError*>(&error)) {
    if (http->kind() == HttpError::Kind::TimedOut) return ErrorCodeEnum::TimeOut;
    if (http->kind() == HttpError::Kind::Refused) return ErrorCodeEnum::NoResponse;
    if (http->kind() == HttpError::Kind::TooLong) return ErrorCodeEnum::UnmatchedLength;
  }
  // Other kinds of HTTP error end here too, as do exceptions from elsewhere.
  return ErrorCodeEnum::DownloadError;
}

}  // namespace playpen
