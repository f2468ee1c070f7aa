/*
 * Fetches the list of promoted mini-games as JSON and keeps the entries in the order they arrive.
 * FetchList only makes the request and passes the text on, which lets the holder's own delayed
 * Load and the list screen share it. AddReply then turns the text into entries, which the views
 * read by index.
 */
#include "promotion/mini_games/promotion_item_manager.h"

#include "engine/io/json.h"
#include "engine/net/url.h"
#include "engine/net/web_request.h"
#include "foundation/constants.h"
#include "foundation/server_settings.h"

namespace playpen {
namespace {

constexpr float kRefreshSeconds = 1;

// A value that is not a string comes back as its JSON text, so the number 42 gives "42". A missing
// key throws.
std::string TextOf(const engine::Json& entry, std::string_view key) {
  const engine::Json* value = entry.Find(key);
  if (!value) entry.ThrowExpected(fmt::format("a mini-game with \"{}\"", key));
  return value->isString() ? value->AsString() : value->Dump();
}

}  // namespace

std::string PromotionGameData::ToString() const {
  return fmt::format("游戏名字 {} 游戏路径 {} 游戏图标 {}", GameName, GamePackageUrl, GameIcon);
}

Ref<PromotionItemManager> PromotionItemManager::Get() {
  struct Held {
    Ref<PromotionItemManager> instance;
  };
  Ref<PromotionItemManager>& instance = Slot<Held>().instance;
  // While no holder is found, each call searches the scenes again; one that is found is
  // remembered.
  if (!instance) instance = engine::FindObjectOfType<PromotionItemManager>();
  return instance;
}

std::string PromotionItemManager::url() {
  // Escaping keeps characters such as "&" inside the value of appid.
  return Servers().miniGamePromotionServer +
         "/getpromoinfo?appid=" + engine::net::EscapeUrl(Servers().promotionAppId);
}

Routine PromotionItemManager::FetchList(Delegate<void(const std::string&)> onReply,
                                        Delegate<void(int)> onHttpError) {
  const auto request = engine::WebRequest::Get(url());
  request->sizeLimit = G::DOCUMENT_SIZE_LIMIT;
  request->Send();
  co_await request;
  // A network error becomes 0, which is no success status, so the text of a broken transfer is not
  // handed on.
  const int status = request->isNetworkError() ? 0 : request->responseCode();
  if (request->isHttpError()) {
    onHttpError(request->responseCode());
  } else if (status == engine::net::kOk) {
    onReply(request->text());
  } else {
    Log::Info("连接不成功{}", status);
  }
}

Routine PromotionItemManager::Load() {
  co_await G::FiveSeconds;
  const Routine fetch = FetchList([this](const std::string& reply) { AddReply(reply); },
                                  [](int status) { Log::Info("服务器错误{}", status); });
  co_await fetch;
}

// Entries are added one at a time: if the third lacks a key, the first two stay in the list and
// the call throws. The result counts this reply alone, so it can be smaller than TotalItemCount.
int PromotionItemManager::AddReply(const std::string& reply) {
  const engine::Json list = engine::Json::Parse(reply, url());
  const engine::Json& info = list["info"];
  if (!info.isArray()) info.ThrowExpected("the array \"info\"");
  for (const engine::Json& entry : info.items()) {
    PromotionGameData game;
    game.GameIcon = TextOf(entry, "FilePath");
    game.GameName = TextOf(entry, "Description");
    // It is "Tag", not "PromoUrl", that PromotionGameView::OpenGame later uses to open the game.
    game.GamePackageUrl = TextOf(entry, "Tag");
    game.GamePath = TextOf(entry, "PromoUrl");
    AddData(std::move(game));
  }
  return static_cast<int>(info.size());
}

// An index out of range is an ordinary case, since PromotionGameButton draws one without asking
// for the list's length. The caller gets a copy, which stays valid when the list grows.
std::optional<PromotionGameData> PromotionItemManager::GetItemDataByIndex(int index) const {
  if (index < 0 || index >= TotalItemCount()) return std::nullopt;
  return mItemDataList[index];
}

void PromotionItemManager::RequestRefreshDataList(Action onReflushFinished) {
  CancelInvoke();
  InvokeAfter(kRefreshSeconds, std::move(onReflushFinished));
}

}  // namespace playpen
