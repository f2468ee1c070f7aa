// The promoted apps that the more-games buttons and page show.

#include "engine/asset/resources.h"
#include "engine/core/random.h"
#include "engine/io/paths.h"
#include "foundation/constants.h"
#include "foundation/i18n.h"
#include "promotion/client/requests.h"
#include "promotion/promote_manager.h"

namespace playpen {
namespace {

using engine::Texture2D;

constexpr int kActDisabled = 0;
constexpr int kActListed = 1;
constexpr int kDefaultRoundAngle = 30;
constexpr size_t kMostBanners = 5;

// `items` must not be empty. The indexing relies on the upper bound being left out, so three items
// give 0, 1 or 2.
template <class T>
const T& AnyOf(const std::vector<T>& items) {
  return items[engine::Random::Range(0, static_cast<int>(items.size()))];
}

}  // namespace

Routine PromoteManager::RequestEntryData() {
  const MoreGameEntryDataRequestModel request{channel(), appId(), requestLanguage()};
  // The request is turned into text before the routine is returned, so it need not outlive this
  // call.
  return Requests::RequestInfo<MoreGameEntryDataResponseModel>(
      G::AD_ICON_ENTRY_URL(), engine::ToJson(request).Dump(),
      [this](const auto&, const MoreGameEntryDataResponseModel& reply) { TakeEntryData(reply); });
}

void PromoteManager::TakeEntryData(const MoreGameEntryDataResponseModel& reply) {
  // Any other `act` leaves the fetch unfinished, and `DoWork` asks again on its next pass. Both
  // known ones finish it; when disabled, the list stays unset. A listed but empty answer tells
  // listeners true while `isMoreGameEnabled` stays false.
  if (reply.act != kActListed && reply.act != kActDisabled) return;
  isMoreGameEntryDataFetchFinished = true;
  if (reply.act == kActListed) {
    mMoreGameEntryDataList = reply.data.appInfo;
    StartRoutine(PreloadImages(reply.data.appInfo));
  } else {
    Log("Server disable moregame");
  }
  OnMoreGameEntryDataFinished(reply.act == kActListed);
}

// Takes its own copy, because it runs on when the reply may be gone. Icons are downloaded even
// when cached, which renews them; the pauses spread the requests out, so four apps take twenty
// seconds.
Routine PromoteManager::PreloadImages(std::vector<MoreGameEntryData> entries) {
  for (const MoreGameEntryData& entry : entries) {
    GetTexture(entry.highIconUrl, true);
    GetTexture(entry.lowIconUrl, true);
    co_await G::FiveSeconds;
  }
}

Ref<DisplayModel> PromoteManager::GetRandomIcon(bool isSelfFetchEnable) {
  if (IsEntryDataReady()) {
    const Ref<DisplayModel> promoted = GetEntryTexAction();
    // `promoted` is not null here, as the list has arrived. A missing icon has just been asked
    // for, so a later call may return the app that this one passes over.
    if (promoted->icon || isSelfFetchEnable) return promoted;
  }
  if (const Ref<DisplayModel> configured = GetRandomDefault()) return configured;
  const auto builtIn = New<DisplayModel>();
  builtIn->icon = defaultIcon();
  return builtIn;
}

Ref<DisplayModel> PromoteManager::GetEntryTexAction() {
  if (!mMoreGameEntryDataList) return nullptr;
  const auto model = New<DisplayModel>();
  model->roundAngle = kDefaultRoundAngle;
  // An arrived but empty list gives a model without a picture or an app, not null.
  if (mMoreGameEntryDataList->empty()) return model;

  const MoreGameEntryData& entry = AnyOf(*mMoreGameEntryDataList);
  Log("MoreGame Internal Get Random:" + entry.appLaunchUrl);
  model->icon = GetPicture(entry.lowIconUrl, false, ServerPictures::Shown::AsIcon);
  model->iconUrl = entry.lowIconUrl;
  model->textureId = engine::io::FileName(entry.lowIconUrl);
  model->link = entry.appLaunchUrl;
  model->markType = entry.markType;
  model->roundAngle = entry.roundAngle;
  return model;
}

Ref<DisplayModel> PromoteManager::GetRandomDefault() const {
  const std::optional<keyValuePair> game = I18N::GetRandomPromoteGame();
  if (!game) return nullptr;
  // The icon is named by the part before the first underscore: `chess_2` gives `chess`. Without
  // one `find` returns `npos`, and the whole key is used.
  const std::string iconName = game->key.substr(0, game->key.find('_'));
  const auto icon = engine::Resources::Load<Texture2D>("moregame/defaulticons/" + iconName);
  if (!icon) return nullptr;

  const auto model = New<DisplayModel>();
  model->icon = icon;
  model->link = game->value;
  model->roundAngle = kDefaultRoundAngle;
  model->markType = "ad";
  return model;
}

Ref<Texture2D> PromoteManager::defaultIcon() const {
  return engine::Resources::Load<Texture2D>("kxmoregame_button_default");
}

std::optional<MoreGameDataModel>& PromoteManager::mMoreGameData() {
  return Slot<std::optional<MoreGameDataModel>>();
}

Ref<DisplayModel> PromoteManager::PageEntryOf(const MoreGameBaseItem& item) {
  const auto model = New<DisplayModel>();
  model->appName = item.appName;
  model->desc = item.desc;
  model->launchUrl = item.launchUrl;
  model->link = item.link;
  model->packageName = item.appId;
  // Either picture may be null while it downloads. `IsDataValid` then drops a banner that lacks
  // its banner picture, or a row that lacks its icon.
  model->icon = GetPicture(item.icon, false, ServerPictures::Shown::AsIcon);
  model->banner = GetTexture(item.banPic);
  model->textureId = engine::io::FileName(item.banPic);
  return model;
}

std::vector<Ref<DisplayModel>> PromoteManager::GetBanners() {
  if (!mMoreGameData()) return {};
  std::vector<Ref<DisplayModel>> banners;
  for (const BannerItem& item : mMoreGameData()->appBannerData) {
    // The limit counts entries with or without their pictures; those after the fifth are not even
    // asked for.
    if (banners.size() < kMostBanners) banners.push_back(PageEntryOf(item));
  }
  return banners;
}

std::vector<Ref<DisplayModel>> PromoteManager::GetTables() {
  if (!mMoreGameData()) return {};
  std::vector<Ref<DisplayModel>> tables;
  for (const TableItem& item : mMoreGameData()->appTableData) {
    tables.push_back(PageEntryOf(item));
    tables.back()->buttonText = isChinese() ? "安装" : "Install";
  }
  return tables;
}

Ref<DisplayModel> PromoteManager::GetTexAction() {
  if (!mMoreGameData()) return nullptr;
  const std::vector<TableItem>& items = mMoreGameData()->appTableData;
  const std::vector<std::string> cached = m_pictures.urls();
  const auto model = New<DisplayModel>();
  std::string url;
  // The cache can hold banners and entry icons too, so the address drawn may belong to no row, and
  // the link is then left as it was. With an empty cache a random row is taken, and its icon is
  // null while the download runs. With no rows either, the address is empty and `GetPicture`
  // returns null.
  if (!cached.empty()) {
    url = AnyOf(cached);
    const auto owner =
        std::find_if(items.begin(), items.end(), [&](const TableItem& item) { return item.icon == url; });
    if (owner != items.end()) model->link = owner->link;
    Log("MoreGame Internal Get Cached:" + model->link);
  } else if (!items.empty()) {
    const TableItem& item = AnyOf(items);
    url = item.icon;
    model->link = item.link;
    Log("MoreGame Internal Get Random:" + model->link);
  }
  model->icon = GetPicture(url, false, ServerPictures::Shown::AsIcon);
  model->textureId = engine::io::FileName(url);
  return model;
}

}  // namespace playpen
