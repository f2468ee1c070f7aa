/*
 * Sends promotion's web requests as coroutines and passes good replies to callbacks. Pictures and
 * JSON follow one path: stop if the network is unreachable, send with shared limits, wait for the
 * end, then log a failure or hand on the result. A text request is signed first and then goes
 * through the JSON routine, which carries the signature in a header.
 */
#include "promotion/client/requests.h"

#include "engine/core/error.h"
#include "engine/core/text.h"
#include "engine/net/network.h"
#include "foundation/constants.h"
#include "foundation/server_pictures.h"
#include "promotion/client/promote_log.h"
#include "shell/utils/values.h"

namespace playpen {
namespace {

using engine::WebRequest;

constexpr int kRedirectLimit = 1;
constexpr int kWidestPlaceholder = 64;

bool CheckReachable() {
  const bool isReachable = engine::Network::isReachable();
  if (!isReachable) Log::Error("Internet not reachable!");
  return isReachable;
}

// The size limit comes from the caller because pictures and documents have separate ones; the
// timeout and the redirect limit are the same for both.
void Send(WebRequest& request, int64_t sizeLimit) {
  request.timeoutSeconds = CommonRequests::kTimeoutSeconds;
  request.sizeLimit = sizeLimit;
  request.redirectLimit = kRedirectLimit;
  request.Send();
}

std::string FailureLine(const WebRequest& request) {
  return fmt::format("{}  \n< {}  <- MOREGAME: {} {}", request.url, request.responseCode(), request.error(),
                     request.text());
}

// A callback may parse the reply as well as use it, so an exception from either ends here, logged
// with the reply's text, and the awaiting routine still finishes normally.
void Deliver(const Ref<WebRequest>& request, const ReplyCallback<std::string>& callback) {
  try {
    callback(request, request->text());
  } catch (const std::exception& error) {
    // Null for an exception that is not an `engine::Error`; the log line then has an empty trace.
    const auto* traced = dynamic_cast<const engine::Error*>(&error);
    Log::Error("{}\n-> {}\n{}\n\n{}", request->url, error.what(), traced ? traced->trace() : "",
               request->text());
  }
}

}  // namespace

Routine CommonRequests::RequestImage(std::string url,
                                     Delegate<void(Ref<engine::Texture2D>, std::string)> callback,
                                     Action onNoRoom) {
  if (!CheckReachable()) co_return;
  if (url.empty()) {
    Log::Warning("You are request a null/empty url of image!");
    co_return;
  }
  const auto request = WebRequest::Get(url);
  Send(*request, G::PICTURE_SIZE_LIMIT);
  co_await request;
  if (request->failed()) {
    Log::Warning(FailureLine(*request));
    co_return;
  }
  const ServerPictures::Decoded decoded =
      ServerPictures::DecodeSayingWhy(request->text(), url, ServerPictures::Shown::OnScreen);
  const Ref<engine::Texture2D>& picture = decoded.texture;
  if (decoded.hadNoRoom) engine::Guarded(url, [&] { onNoRoom(); });
  // A width of 64 is dropped here without a log line, while 65 is delivered. A null picture, left
  // by a failed decode, is dropped too.
  if (picture && picture->width() > kWidestPlaceholder) engine::Guarded(url, [&] { callback(picture, url); });
}

Routine CommonRequests::PostJson(std::string url, std::string data, std::string signKey,
                                 std::string signKeyValue, ReplyCallback<std::string> callback,
                                 Action onAnswered) {
  if (!CheckReachable()) co_return;
  const auto request = WebRequest::Post(url, data, "application/json;charset=utf-8");
  if (!signKeyValue.empty()) request->headers.Set(signKey, signKeyValue);
  Send(*request, G::DOCUMENT_SIZE_LIMIT);
  co_await request;

  // Comes before the failure check on purpose of order: a 404 is below 500, so it counts as
  // answered even if it is then logged as a failure.
  if (!request->isNetworkError() && request->responseCode() < engine::net::kInternalServerError) onAnswered();
  if (request->failed()) {
    Log::Error(FailureLine(*request));
  } else if (!request->text().empty()) {
    Deliver(request, callback);
  }
}

std::string Requests::GetSignValue(const std::string& appKey, const std::string& body) {
  // The key goes last: body `{}` with key `k` hashes `{}k`. Swapping the two would change the
  // signature.
  return text::ToLower(QVUtils::Md5(body + appKey));
}

Routine Requests::RequestText(std::string url, std::string data, ReplyCallback<std::string> callback,
                              std::string appKey, Action onAnswered) {
  // Stays empty without an `appKey`, which makes `PostJson` leave the header out.
  std::string signature;
  if (!appKey.empty()) {
    // Signs the same string that is posted below, so `data` must not change between the two steps.
    signature = GetSignValue(appKey, data);
    PromoteLog::Info("KEY: " + signature + "  <-  " + data);
  }
  const Routine post = CommonRequests::PostJson(url, data, "sign", signature, callback, onAnswered);
  co_await post;
}

}  // namespace playpen
