#pragma once

#include "engine/io/json_record.h"
#include "engine/net/web_request.h"
#include "engine/render/texture.h"
#include "foundation/json/json_object.h"
#include "foundation/vocabulary.h"

// The routines through which promotion reaches its servers. A failure is logged, and never calls back.

namespace playpen {

template <class T>
using ReplyCallback = Delegate<void(Ref<engine::WebRequest> request, const T& reply)>;

namespace CommonRequests {

inline constexpr double kTimeoutSeconds = 5;

/// A picture of at most 64 pixels' width is a server's "not found", and counts as a failure. One that came
/// whole but found no room among the pictures held is no fault of the server: `onNoRoom` is told of it, so
/// that the caller may ask again later.
Routine RequestImage(std::string url, Delegate<void(Ref<engine::Texture2D>, std::string url)> callback,
                     Action onNoRoom = {});

/// Posts JSON, with the header `signKey` unless its value is empty. `callback` gets the text of a good reply
/// that is not empty; its errors are logged. `onAnswered` is told of any whole answer but a server error.
Routine PostJson(std::string url, std::string data, std::string signKey, std::string signKeyValue,
                 ReplyCallback<std::string> callback, Action onAnswered = {});

}  // namespace CommonRequests

namespace Requests {

/// The MD5 of `body` followed by `appKey`, in lower case. Every character beyond ASCII counts as "?".
std::string GetSignValue(const std::string& appKey, const std::string& body);

/// `PostJson` with the header "sign", unless `appKey` is empty.
Routine RequestText(std::string url, std::string data, ReplyCallback<std::string> callback,
                    std::string appKey, Action onAnswered);

/// The same with the reply parsed: into a `JSONObject`, or into a described record by the names of its
/// fields.
template <class T = JSONObject>
Routine RequestInfo(std::string url, std::string data, std::type_identity_t<ReplyCallback<T>> callback,
                    std::string appKey = {}, Action onAnswered = {}) {
  const auto parse = [callback](const Ref<engine::WebRequest>& request, const std::string& reply) {
    if constexpr (std::is_same_v<T, JSONObject>) {
      callback(request, JSONObject(reply));
    } else {
      callback(request, engine::FromJsonText<T>(reply));
    }
  };
  return RequestText(std::move(url), std::move(data), parse, std::move(appKey), std::move(onAnswered));
}

}  // namespace Requests
}  // namespace playpen
