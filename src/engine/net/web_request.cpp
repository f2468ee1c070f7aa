#include "engine/net/web_request.h"

#include <fmt/core.h>

#include "engine/core/class.h"
#include "engine/io/files.h"
#include "engine/net/network.h"
#include "engine/net/url.h"

namespace engine {

Ref<WebRequest> WebRequest::Get(std::string url) {
  return New<WebRequest>(std::move(url));
}

Ref<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
  auto request = New<WebRequest>(std::move(url));
  request->method = "POST";
  request->body = std::move(body);
  request->headers.Set("Content-Type", std::move(contentType));
  return request;
}

WebRequest::WebRequest(std::string address)
    : HttpRequest{.url = std::move(address),
                  .stallSeconds = kDefaultStallSeconds,
                  .sizeLimit = kDefaultSizeLimit,
                  .trust = Network::trust()} {}

void WebRequest::Send() {
  if (m_worker) return;
  m_worker.emplace([this, request = HttpRequest(*this),
                    readsFile = readsFiles && net::IsFileUrl(url)](const StopSignal& stop) {
    if (readsFile) return ReadFile(request.url);
    Receive(request, stop);
  });
}

void WebRequest::SendAndWait() {
  Send();
  m_worker->Wait();
}

void WebRequest::Abort() {
  if (!m_worker) m_worker.emplace([](const StopSignal&) { throw Stopped(); });
  m_worker->Stop();
}

std::string WebRequest::error() const {
  if (isNetworkError()) return *m_worker->error();
  return isHttpError() ? fmt::format("HTTP status {}", responseCode()) : "";
}

const WebRequest::Answer& WebRequest::answer() const {
  static const Answer kNone;
  return isDone() ? m_answer : kNone;
}

void WebRequest::ReadFile(const std::string& fileUrl) {
  const std::string path = net::PathOfFileUrl(fileUrl);
  if (!io::FileExists(path)) {
    m_answer.head.status = net::kNotFound;
    throw io::FileError("Couldn't open file " + path);
  }
  m_answer.body = io::ReadFile(path);
  m_answer.head.status = net::kOk;
}

void WebRequest::Receive(const net::HttpRequest& request, const StopSignal& stop) {
  std::string received;
  const auto onHead = [&](const net::HttpHead& head) {
    m_answer.head = head;
    return true;
  };
  net::Fetch(request, stop, onHead, [&](std::string_view block) {
    received += block;
    if (const int64_t length = m_answer.head.contentLength.value_or(0)) {
      m_progress = static_cast<float>(received.size()) / length;
    }
  });
  m_answer.body = std::move(received);
}

void WebRequest::Describe(ClassBuilder<WebRequest>& type) {
  type.Constructor([](std::string address) {
        const Ref<WebRequest> request = Get(std::move(address));
        // Scripts read files of their own this way, as they always could.
        request->readsFiles = true;
        request->Send();
        return request;
      })
      .Property("url", [](WebRequest& request) { return request.url; })
      .Property("responseCode", &WebRequest::responseCode)
      .Property("text", &WebRequest::text)
      .Property("failed", &WebRequest::failed)
      .Property("error", &WebRequest::error);
}

}  // namespace engine
