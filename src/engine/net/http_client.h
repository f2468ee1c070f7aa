#pragma once

#include <functional>
#include <stdexcept>

#include "engine/core/worker.h"
#include "engine/io/file.h"
#include "engine/net/http.h"

/// The blocking HTTP client that workers run. Routines use WebRequest instead.
namespace engine::net {

/// Whom the client trusts. Certificates and host names are always verified.
struct Trust {
  bool allowsPlainHttp = false;  ///< Lets code come over plain HTTP from other machines too.
  std::string certificateFile;   ///< PEM certificates of authorities, trusted besides the system's.
};

/// Bytes a second below which an exchange that has lasted its stall time is given up, judged over its last
/// stall time, so that one trickled just inside that time still ends.
inline constexpr int64_t kLowestRate = 1024;

struct HttpRequest {
  static constexpr int kDefaultRedirectLimit = 32;

  std::string url;
  std::string method = "GET";
  HttpFields headers;
  std::string body;
  double timeoutSeconds = 0;  ///< For the whole exchange; 0 is no limit.
  /// For the final answer to begin, however many redirects come first, and between two of its blocks; 0 is
  /// no limit. Once bytes have come for this long, those of the last such time must also have come at
  /// kLowestRate.
  double stallSeconds = 0;
  int redirectLimit = kDefaultRedirectLimit;
  /// The most bytes that the body of the final answer may have; 0 is no limit. A longer one is refused when
  /// its length is announced, and broken off once it passes the limit.
  int64_t sizeLimit = 0;
  /// What is fetched will be run: every hop must then be IsTamperProofUrl, unless `trust` allows more.
  bool carriesCode = false;
  Trust trust;
};

/// What precedes the body of the final answer.
struct HttpHead {
  int status = 0;
  HttpFields headers;
  std::optional<int64_t> contentLength;
};

/// The exchange failed. An answer with an error status is no such failure.
class HttpError : public std::runtime_error {
 public:
  enum class Kind {
    Refused,   ///< Nothing was sent: the URL is malformed, is not http or https, or may not carry code.
    NoAnswer,  ///< No connection, an untrusted certificate, too many redirects.
    Broken,    ///< The body ended early.
    TimedOut,
    TooLong,  ///< The body passes the request's size limit.
  };

  HttpError(Kind kind, const std::string& message) : runtime_error(message), m_kind(kind) {}
  Kind kind() const { return m_kind; }

 private:
  Kind m_kind;
};

/// Looks at the answer, and says whether its body is wanted.
using HeadHandler = std::function<bool(const HttpHead& head)>;

/// Performs one request on a connection of its own, following redirects, and streams the body, as stored, to
/// `onBlock`. Only http and https URLs are contacted, on every hop. Throws HttpError, Stopped, or whatever a
/// handler throws.
void Fetch(HttpRequest request, const StopSignal& stop, const HeadHandler& onHead,
           const io::ByteSink& onBlock);

}  // namespace engine::net
