/*
 * Judges redeem codes against redeem.json and remembers in memory which have been used. The
 * verdict travels in the answer's "data", while its "code" tells only whether the request held a
 * code.
 */
#include "services/redeem.h"

#include <algorithm>
#include <set>

#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/paths.h"

namespace playpen::services {
namespace {

using engine::Json;

enum Outcome { kValid = 0, kInvalid = 1, kAlreadyUsed = 2, kServerError = 9 };

/// Reads its file for every request, so that codes can be added while it runs.
class RedeemDesk {
 public:
  explicit RedeemDesk(const std::string& folder) : m_path(engine::io::JoinPath(folder, "redeem.json")) {}

  HttpReply operator()(const IncomingRequest& request) {
    const Json question = Json::TryParse(request.body).value_or(Json());
    Json answer = Json::Object();
    if (question["code"].isString()) {
      answer.Set("message", "ok")
          .Set("code", int{engine::net::kOk})
          .Set("data", int{Judge(question["code"])});
    } else {
      answer.Set("message", "the request has no code").Set("code", int{engine::net::kBadRequest});
    }
    return HttpReply::Text(answer.Dump(), "application/json");
  }

 private:
  Outcome Judge(const Json& code) {
    // A missing file reads as an empty object, which makes every code invalid; a file that is not
    // JSON gives kServerError.
    const std::optional<Json> file = Json::TryParse(engine::io::TryReadFile(m_path).value_or("{}"));
    if (!file) return kServerError;
    if (std::ranges::count((*file)["codes"].items(), code) == 0) return kInvalid;
    // The insertion succeeds only the first time, so a listed code gives 0 and then 2. Unlisted
    // codes never reach the set.
    return m_used.insert(code.AsString()).second ? kValid : kAlreadyUsed;
  }

  std::string m_path;
  std::set<std::string> m_used;
};

}  // namespace

void AddRedeemRoute(Services& services) {
  // The route owns the desk, so the used codes last as long as the route does.
  services.AddRoute("POST", "/exchange/client/validate", RedeemDesk(services.folder()));
}

}  // namespace playpen::services
