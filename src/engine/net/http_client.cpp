#include "engine/net/http_client.h"

#include <curl/curl.h>

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <optional>

#include "engine/net/url.h"

namespace engine::net {
namespace {

using Clock = std::chrono::steady_clock;
using Kind = HttpError::Kind;

constexpr long kReceiveBufferSize = 512 * 1024;
/// How late a time-out may be noticed.
constexpr int kPollMilliseconds = 50;
constexpr int kSeeOther = 303;
/// Bytes; a redirect has no use for a body, and one this long may never end.
constexpr int64_t kRedirectBodyLimit = 64 * 1024;

bool HasPassed(double limitSeconds, Clock::time_point since) {
  return limitSeconds > 0 && std::chrono::duration<double>(Clock::now() - since).count() > limitSeconds;
}

template <class T, auto Free>
using Handle = std::unique_ptr<T, std::integral_constant<decltype(Free), Free>>;

double SecondsSince(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

/// Watches an exchange, redirects and all, so that a server cannot hold it much longer than its stall time
/// without sending what it should. Redirects bring nothing of the answer: the final answer must
/// begin within the stall time of the request, and then each of its blocks within the stall time of the one
/// before. And once bytes of a hop have come for a stall time, those of its last stall time must have come at
/// kLowestRate: an average since the first byte would let a server that sent most of a file at once send the
/// rest a byte a stall time for hours.
class Pace {
 public:
  explicit Pace(const HttpRequest& request)
      : m_url(RepairUrl(request.url)), m_stallSeconds(request.stallSeconds), m_began(Clock::now()) {}

  /// Each hop's pace is judged from its own first byte: a redirect that came at once says nothing of how
  /// the answer comes, which may begin late within the stall time and then come steadily.
  void BeginHop() {
    m_hopHeard.reset();
    m_samples.clear();
    m_heard = 0;
    ++m_hops;
  }

  /// Bytes of any hop, its head included. `isAnswer` when they are of the final answer.
  void Heard(int64_t count, bool isAnswer) {
    const Clock::time_point now = Clock::now();
    m_hopHeard = now;
    if (isAnswer) m_answerHeard = now;
    if (m_stallSeconds <= 0) return;
    const auto grain = std::chrono::duration<double>(m_stallSeconds / kSamplesInAWindow);
    if (m_samples.empty() || now - m_samples.back().at >= grain) m_samples.push_back({now, m_heard});
    m_heard += count;
    while (m_samples.size() >= 2 && m_samples[1].at <= WindowStart()) m_samples.pop_front();
  }

  /// Throws once the exchange has stalled, or has come too slowly of late.
  void Check() const {
    if (m_stallSeconds <= 0) return;
    const Clock::time_point since =
        std::max({m_began, m_answerHeard.value_or(m_began), m_hopHeard.value_or(m_began)});
    if (HasPassed(m_stallSeconds, since)) {
      if (m_hops > 1 && !m_answerHeard) {
        throw HttpError(
            Kind::TimedOut,
            fmt::format("The redirects from {} led to no answer within {} seconds", m_url, m_stallSeconds));
      }
      throw HttpError(Kind::TimedOut, "Request timeout");
    }
    if (IsTrickling()) {
      throw HttpError(Kind::TimedOut, fmt::format("The answer from {} comes slower than {} bytes a second",
                                                  m_url, kLowestRate));
    }
  }

 private:
  /// How finely the last stall time is looked at: it may reach back this much further.
  static constexpr int kSamplesInAWindow = 16;

  /// The bytes heard before `at`.
  struct Sample {
    Clock::time_point at;
    int64_t before = 0;
  };

  Clock::time_point WindowStart() const {
    return Clock::now() -
           std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(m_stallSeconds));
  }

  /// Whether the bytes since the latest sample that is a stall time old came at less than the lowest rate.
  bool IsTrickling() const {
    const Clock::time_point windowStart = WindowStart();
    const Sample* start = nullptr;
    for (const Sample& sample : m_samples) {
      if (sample.at > windowStart) break;
      start = &sample;
    }
    return start && static_cast<double>(m_heard - start->before) < SecondsSince(start->at) * kLowestRate;
  }

  const std::string m_url;
  const double m_stallSeconds;
  const Clock::time_point m_began;
  int m_hops = 0;
  std::optional<Clock::time_point> m_hopHeard;
  std::optional<Clock::time_point> m_answerHeard;
  int64_t m_heard = 0;
  /// Those of the last stall time, and the latest one before it.
  std::deque<Sample> m_samples;
};

/// One request and its answer, which may be a redirect.
class Hop {
 public:
  Hop(const HttpRequest& request, Pace& pace, const HeadHandler& onHead, const io::ByteSink& onBlock)
      : m_request(request), m_pace(pace), m_onHead(onHead), m_onBlock(onBlock) {
    m_pace.BeginHop();
    SetConnection();
    SetMessage();
    SetReceivers();
    curl_multi_add_handle(m_multi.get(), m_easy.get());
  }

  ~Hop() { curl_multi_remove_handle(m_multi.get(), m_easy.get()); }

  /// Answers the URL to go on to, if this was a redirect.
  std::optional<std::string> Run(const StopSignal& stop, Clock::time_point began) {
    const CURLcode result = Drive(stop, began);
    if (m_handlerError) std::rethrow_exception(m_handlerError);
    if (m_bodyDeclined) return std::nullopt;
    if (m_redirectCut) {
      throw HttpError(Kind::TooLong,
                      "The redirect from " + RepairUrl(m_request.url) + " has a body too long");
    }
    if (result != CURLE_OK) throw ErrorFor(result);
    if (const char* next = Info<char*>(CURLINFO_REDIRECT_URL); next && IsRedirect()) return next;
    if (!m_headDelivered) throw HttpError(Kind::NoAnswer, "The server's answer is incomplete");
    return std::nullopt;
  }

  int status() const { return m_head.status; }

 private:
  template <class T>
  void Set(CURLoption option, T value) {
    curl_easy_setopt(m_easy.get(), option, value);
  }

  template <class T>
  T Info(CURLINFO info) const {
    T value{};
    curl_easy_getinfo(m_easy.get(), info, &value);
    return value;
  }

  void SetConnection() {
    Set(CURLOPT_URL, RepairUrl(m_request.url).c_str());
    Set(CURLOPT_PROTOCOLS_STR, "http,https");
    Set(CURLOPT_NOSIGNAL, 1L);
    Set(CURLOPT_QUICK_EXIT, 1L);  // Giving up does not wait for a name server.
    Set(CURLOPT_BUFFERSIZE, kReceiveBufferSize);
    Set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    // Loopback is trusted because it never leaves the machine, as it would through a proxy.
    if (IsLoopbackUrl(m_request.url)) Set(CURLOPT_PROXY, "");
    if (!m_request.trust.certificateFile.empty())
      Set(CURLOPT_CAINFO, m_request.trust.certificateFile.c_str());
  }

  void SetMessage() {
    HttpFields headers = m_request.headers;
    headers.Set("Accept-Encoding", "identity");
    headers.Set("Connection", "close");
    headers.Set("Expect", "");
    for (const auto& [name, value] : headers) {
      const std::string line = name + ": " + value;
      if (line.find_first_of("\r\n") != line.npos)
        throw HttpError(Kind::Refused, "A header holds a line break");
      m_headerLines.reset(curl_slist_append(m_headerLines.release(), line.c_str()));
    }
    Set(CURLOPT_HTTPHEADER, m_headerLines.get());
    Set(CURLOPT_USERAGENT, "Playpen");
    Set(CURLOPT_CUSTOMREQUEST, m_request.method.c_str());
    if (m_request.method == "HEAD") {
      Set(CURLOPT_NOBODY, 1L);
    } else if (m_request.method != "GET") {
      Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_request.body.size()));
      Set(CURLOPT_POSTFIELDS, m_request.body.data());
    }
  }

  void SetReceivers() {
    Set(CURLOPT_ERRORBUFFER, m_errorText);
    Set(CURLOPT_HEADERFUNCTION, &Receive<&Hop::TakeHeaderLine>);
    Set(CURLOPT_HEADERDATA, this);
    Set(CURLOPT_WRITEFUNCTION, &Receive<&Hop::TakeBlock>);
    Set(CURLOPT_WRITEDATA, this);
  }

  /// Exceptions must not pass through libcurl, so they are kept for Run.
  template <void (Hop::*Take)(std::string_view)>
  static size_t Receive(char* bytes, size_t, size_t count, void* self) {
    Hop& hop = *static_cast<Hop*>(self);
    try {
      (hop.*Take)({bytes, count});
    } catch (...) {
      hop.m_handlerError = std::current_exception();
    }
    hop.m_pace.Heard(static_cast<int64_t>(count), hop.m_headDelivered);
    return hop.m_handlerError || hop.m_bodyDeclined || hop.m_redirectCut ? CURL_WRITEFUNC_ERROR : count;
  }

  void TakeHeaderLine(std::string_view line) {
    if (m_headDelivered) return;
    if (line.starts_with("HTTP/")) m_head = {};
    m_head.headers.SetFromLine(line);
    if (line != "\r\n" && line != "\n") return;

    m_head.status = Info<long>(CURLINFO_RESPONSE_CODE);
    if (m_head.status < kOk || IsRedirect()) return;
    const auto length = Info<curl_off_t>(CURLINFO_CONTENT_LENGTH_DOWNLOAD_T);
    if (length >= 0) m_head.contentLength = length;
    m_headDelivered = true;
    m_bodyDeclined = !m_onHead(m_head);
    if (!m_bodyDeclined && m_request.sizeLimit > 0 && length > m_request.sizeLimit) {
      throw HttpError(Kind::TooLong, fmt::format("The answer from {} has {} bytes, past the {} bytes allowed",
                                                 RepairUrl(m_request.url), length, m_request.sizeLimit));
    }
  }

  void TakeBlock(std::string_view block) {
    // The body of a redirect is of no use, and might never end.
    if (!m_headDelivered) {
      m_redirectBody += static_cast<int64_t>(block.size());
      m_redirectCut = m_redirectBody > kRedirectBodyLimit;
      return;
    }
    m_received += static_cast<int64_t>(block.size());
    if (m_request.sizeLimit > 0 && m_received > m_request.sizeLimit) {
      throw HttpError(Kind::TooLong, fmt::format("The answer from {} passes the {} bytes allowed",
                                                 RepairUrl(m_request.url), m_request.sizeLimit));
    }
    m_onBlock(block);
  }

  bool IsRedirect() const {
    return m_head.status / 100 == kFound / 100 && m_head.status != kNotModified &&
           m_head.headers.Find("Location");
  }

  CURLcode Drive(const StopSignal& stop, Clock::time_point began) {
    curl_waitfd signal{.fd = stop.descriptor(), .events = CURL_WAIT_POLLIN};
    while (true) {
      stop.ThrowIfRaised();
      int count = 0;
      const CURLMcode result = curl_multi_perform(m_multi.get(), &count);
      if (result != CURLM_OK) throw HttpError(Kind::NoAnswer, curl_multi_strerror(result));
      if (const CURLMsg* ended = curl_multi_info_read(m_multi.get(), &count)) return ended->data.result;
      if (HasPassed(m_request.timeoutSeconds, began)) throw HttpError(Kind::TimedOut, "Request timeout");
      m_pace.Check();
      curl_multi_poll(m_multi.get(), &signal, 1, kPollMilliseconds, nullptr);
    }
  }

  HttpError ErrorFor(CURLcode result) const {
    const std::string message = m_errorText[0] ? m_errorText : curl_easy_strerror(result);
    if (result == CURLE_URL_MALFORMAT || result == CURLE_UNSUPPORTED_PROTOCOL)
      return {Kind::Refused, message};
    if (result == CURLE_OPERATION_TIMEDOUT) return {Kind::TimedOut, message};
    return {m_headDelivered ? Kind::Broken : Kind::NoAnswer, message};
  }

  const HttpRequest& m_request;
  Pace& m_pace;
  const HeadHandler& m_onHead;
  const io::ByteSink& m_onBlock;

  HttpHead m_head;
  bool m_headDelivered = false;
  bool m_bodyDeclined = false;
  bool m_redirectCut = false;
  int64_t m_redirectBody = 0;
  int64_t m_received = 0;  ///< Bytes of the final answer's body.
  std::exception_ptr m_handlerError;
  char m_errorText[CURL_ERROR_SIZE] = {};

  Handle<curl_slist, curl_slist_free_all> m_headerLines;
  Handle<CURLM, curl_multi_cleanup> m_multi{curl_multi_init()};
  Handle<CURL, curl_easy_cleanup> m_easy{curl_easy_init()};
};

void RequireWebUrl(const HttpRequest& request) {
  // Any other scheme would read from the device, or reach what no server of the app offers.
  if (!IsWebUrl(request.url)) {
    throw HttpError(Kind::Refused, "Only http and https URLs are fetched, not " + RepairUrl(request.url));
  }
}

void RequireTrustworthy(const HttpRequest& request) {
  if (request.carriesCode && !request.trust.allowsPlainHttp && !IsTamperProofUrl(request.url)) {
    throw HttpError(Kind::Refused, "Code is fetched only over HTTPS, not from " + request.url);
  }
}

}  // namespace

void Fetch(HttpRequest request, const StopSignal& stop, const HeadHandler& onHead,
           const io::ByteSink& onBlock) {
  [[maybe_unused]] static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
  const Clock::time_point began = Clock::now();
  Pace pace(request);
  // Redirects are followed here, not by libcurl, so that each hop is judged before it is contacted.
  for (int redirects = 0; redirects <= request.redirectLimit; ++redirects) {
    RequireWebUrl(request);
    RequireTrustworthy(request);
    Hop hop(request, pace, onHead, onBlock);
    const std::optional<std::string> next = hop.Run(stop, began);
    if (!next) return;
    request.url = *next;
    if (hop.status() <= kSeeOther && request.method == "POST") request.method = "GET";
  }
  throw HttpError(Kind::NoAnswer, "Redirect limit exceeded");
}

}  // namespace engine::net
