/*
 * Answers three promotion lists from promotion.json and takes in signed reports. Each list is
 * fitted to its asker: the language and orientation come from the request's JSON body, the server
 * address from its Host header. A missing list counts as empty, which the icon and interstitial
 * routes turn into a refusal and the mini-game route passes on.
 */
#include "services/promotion_routes.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/core/text.h"
#include "engine/io/digest.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/paths.h"

namespace playpen::services {
namespace {

using engine::Json;
namespace net = engine::net;
namespace text = engine::text;

constexpr int kRefused = 0;
constexpr int kAccepted = 1;

HttpReply JsonReply(const Json& body, int status = net::kOk) {
  return HttpReply::Text(body.Dump(), "application/json;charset=utf-8", status);
}

HttpReply Accept(Json data) {
  return JsonReply(Json::Object().Set("act", kAccepted).Set("msg", "ok").Set("data", std::move(data)));
}

// By default the HTTP status stays OK and only "act" tells of the refusal; TakeReport passes an
// error status as well.
HttpReply Refuse(const char* reason, int status = net::kOk) {
  return JsonReply(Json::Object().Set("act", kRefused).Set("msg", reason), status);
}

/// Fits the file's data to one request.
struct Asker {
  std::string server;  ///< The address under which it has reached us.
  std::string language;
  std::string orientation;

  // An object with a key equal to the language or the orientation is replaced by that key's value,
  // and its other keys are dropped. For "EN" and "LAND", {"EN": {"LAND": "a", "PORT": "b"}, "DE":
  // "c"} becomes "a". An object without such a key is kept, and its members are fitted one by one.
  Json Fit(Json value) const {
    for (const std::string* choice : {&language, &orientation}) {
      if (const Json* chosen = value.Find(*choice)) return Fit(*chosen);
    }
    if (value.isString()) return text::Replace(value.AsString(), "{server}", server);
    for (Json& item : value.items()) item = Fit(item);
    for (Json::Member& member : value.members()) member.value = Fit(member.value);
    return value;
  }
};

/// Read anew for every request, so that the file can be edited while the app runs.
Json ListFor(const IncomingRequest& request, const std::string& path, std::string_view key) {
  const std::optional<std::string> file = engine::io::TryReadFile(path);
  const Json data = file ? Json::Parse(*file, path) : Json();
  // A body that is not JSON counts as null, so the defaults below apply.
  const Json body = Json::TryParse(request.body).value_or(Json());
  const Asker asker{.server = "http://" + request.headers["Host"],
                    .language = body["language"].StringOr("EN"),
                    .orientation = body["landOrPort"].StringOr("LAND")};
  return data.Has(key) ? asker.Fit(data[key]) : Json::Array();
}

// The signature is the lower-case MD5 of the body followed by the app id, with a question mark for
// each character beyond ASCII. Decoding first makes that one mark per character, not per byte: "é"
// with the id "7" is hashed as "?7".
std::string SignatureOf(const std::string& body, const std::string& appId) {
  constexpr char32_t kLastAscii = 0x7F;
  std::u32string signedText = text::DecodeUtf8(body + appId);
  std::replace_if(
      signedText.begin(), signedText.end(), [](char32_t c) { return c > kLastAscii; }, U'?');
  return text::ToLower(engine::io::Md5(text::EncodeUtf8(signedText)));
}

HttpReply TakeReport(const IncomingRequest& request) {
  const Json report = Json::TryParse(request.body).value_or(Json());
  const std::string appId = report["appId"].StringOr("");
  if (appId.empty()) return Refuse("not a report", net::kBadRequest);
  // The sign is checked against the body as received, since dumping the parsed report again could
  // give other bytes.
  if (request.headers["sign"] != SignatureOf(request.body, appId))
    return Refuse("wrong sign", net::kForbidden);
  fmt::print(stderr, "report: {}\n", report.Dump());
  return Accept(nullptr);
}

}  // namespace

void AddPromotionRoutes(Services& services) {
  const std::string path = engine::io::JoinPath(services.folder(), "promotion.json");

  const auto listIcons = [path](const IncomingRequest& request) {
    const Json icons = ListFor(request, path, "icons");
    return icons.size() > 0 ? Accept(Json::Object().Set("appInfo", icons)) : Refuse("no icons");
  };
  // The counter lives in the handler and outlasts the request, so three entries are served as 0,
  // 1, 2, 0. The modulo uses the size just read, so the list may shrink between requests, and the
  // size check keeps it from dividing by zero.
  const auto nextInterstitial = [path, turn = size_t{0}](const IncomingRequest& request) mutable {
    const Json all = ListFor(request, path, "interstitials");
    return all.size() > 0 ? Accept(all[turn++ % all.size()]) : Refuse("no interstitials");
  };
  const auto listMiniGames = [path](const IncomingRequest& request) {
    return JsonReply(Json::Object().Set("info", ListFor(request, path, "miniGames")));
  };

  services.AddRoute("POST", "/promote_app/more/icon_info/v1", listIcons);
  services.AddRoute("POST", "/promote_app/cross/ad_info/v1", nextInterstitial);
  services.AddRoute("POST", "/v2/promo", &TakeReport);
  services.AddRoute("GET", "/getpromoinfo", listMiniGames);
}

}  // namespace playpen::services
