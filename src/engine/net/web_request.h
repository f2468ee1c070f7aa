#pragma once

#include "engine/core/object.h"
#include "engine/net/http_client.h"

namespace engine {

/// One request whose answer is read into memory, for a routine to await. Dropping it gives it up.
///
///     auto request = WebRequest::Get(url);
///     request->timeoutSeconds = 5;
///     request->Send();
///     co_await request;
///     if (!request->failed()) Show(request->text());
///
/// Only http and https URLs are fetched, unless `readsFiles` lets a "file://" URL read a file of the device;
/// a missing one then answers 404. No redirect leads to a file. An answer longer than `sizeLimit` is a
/// network error.
class WebRequest : public Operation, public net::HttpRequest {
 public:
  /// Held in memory whole, so a phone must be able to spare it.
  static constexpr int64_t kDefaultSizeLimit = 64 * 1024 * 1024;
  static constexpr double kDefaultStallSeconds = 60;

  static Ref<WebRequest> Get(std::string url);
  static Ref<WebRequest> Post(std::string url, std::string body, std::string contentType);

  explicit WebRequest(std::string address);

  /// For paths of the app's own, never for a URL that a server has given.
  bool readsFiles = false;

  /// Begins the exchange with the fields as they are now. Only the first call counts.
  void Send();
  /// Sends, if that is still to do, and holds up the frame until the request is done.
  void SendAndWait();
  /// Makes it end with a network error in a moment, unless it is done.
  void Abort();

  bool isDone() const override { return m_worker && m_worker->done(); }
  /// The share of the announced length that has arrived.
  float progress() const override { return isDone() ? 1 : m_progress.load(); }

  // The outcome: empty, 0 or false until the request is done.

  /// 0 when no answer came.
  int responseCode() const { return answer().head.status; }
  const net::HttpFields& responseHeaders() const { return answer().head.headers; }
  /// The bytes of the body, also of an error status; never those of a body that broke off.
  const std::string& text() const { return answer().body; }

  /// No complete answer came.
  bool isNetworkError() const { return isDone() && m_worker->error(); }
  /// The answer has a status of 400 or above.
  bool isHttpError() const { return responseCode() >= net::kBadRequest; }
  bool failed() const { return isNetworkError() || isHttpError(); }
  std::string error() const;

  static void Describe(ClassBuilder<WebRequest>& type);

 private:
  struct Answer {
    net::HttpHead head;
    std::string body;
  };

  const Answer& answer() const;
  void ReadFile(const std::string& url);
  void Receive(const net::HttpRequest& request, const StopSignal& stop);

  Answer m_answer;  ///< The worker's alone until it is done.
  std::atomic<float> m_progress = 0;
  std::optional<Worker> m_worker;
};

}  // namespace engine
