#include "content/catalogue/game_path.h"
#include "content/catalogue/local_game_state_info.h"
#include "content/catalogue/summary_model.h"
#include "content/download/web_request_download.h"
#include "engine/io/files.h"
#include "foundation/constants.h"
#include "foundation/server_pictures.h"

namespace playpen {
namespace {

/// A picture on the server, and its place in the cache.
struct Picture {
  std::string folderUrl;
  GamePath::FolderOf folderOf;
  std::string owner;  ///< The game or the app.
  std::string file;

  std::string url() const { return folderUrl + file; }
  std::string path() const { return GamePath::PicturePath(folderOf, owner, file); }
  bool IsCached() const { return engine::io::FileExists(path()); }

  /// Nothing for names that would lead out of the cache.
  Ref<WebRequestDownload> StartDownload() const {
    if (path().empty()) return nullptr;
    const auto download = New<WebRequestDownload>(folderUrl);
    download->carriesCode = false;
    download->sizeLimit = G::PICTURE_SIZE_LIMIT;
    download->Start(folderOf(owner), file);
    return download;
  }

  /// One that is not a picture, or is too large to show, is deleted as it arrives, and counts as not fetched.
  bool Keep() const { return ServerPictures::KeepDownload(path(), url()); }
};

bool HasSucceeded(const Ref<WebRequestDownload>& download) {
  return download && download->errorCode() == ErrorCodeEnum::None;
}

Ref<AppResInfo> ConfigOf(const std::string& game) {
  return SummaryModel::Instance() ? SummaryModel::Instance()->gameconfig.Get(game) : nullptr;
}

Picture IconPicture(const std::string& game, const AppResInfo& config) {
  return {fmt::format("{}/icon/{}/{}/", config.url_prefix, game, config.icon->version),
          GamePath::GetIconFolder, game, config.icon->filename};
}

Picture AdPicture(const std::string& game, const AppResInfo& config, const AdPicInfo& offered) {
  return {fmt::format("{}/adc/{}/{}/{}/", config.url_prefix, offered.subtype, game, offered.version),
          GamePath::GetAdPicFolder, game, offered.filename};
}

Picture BannerPicture(const BannerInfo& offered) {
  return {fmt::format("{}/banner/{}/{}/", offered.url_prefix, offered.app, offered.version),
          GamePath::GetBannerFolder, offered.app, offered.filename};
}

/// The local record at that place, which is added, with version 0, when there is none.
Ref<AdPicInfo> LocalRecord(std::vector<Ref<AdPicInfo>>& records, size_t place, const AdPicInfo& offered) {
  if (records.size() <= place) records.resize(place + 1);
  Ref<AdPicInfo>& record = records[place];
  if (record) return record;
  record = New<AdPicInfo>();
  record->type = offered.type;
  record->filename = offered.filename;
  record->subtype = offered.subtype;
  return record;
}

Ref<BannerInfo> LocalRecord(engine::OrderedMap<Ref<BannerInfo>>& records, const BannerInfo& offered) {
  Ref<BannerInfo>& record = records[offered.app];
  if (record) return record;
  record = New<BannerInfo>();
  record->app = offered.app;
  record->filename = offered.filename;
  record->url_prefix = offered.url_prefix;
  return record;
}

template <class Info>
void Adopt(Info& local, const Info& offered) {
  local.version = offered.version;
  local.filename = offered.filename;
}

}  // namespace

Routine GameStateInfo::DownloadIcon() {
  const Ref<AppResInfo> config = ConfigOf(gameName);
  if (!config || !config->icon) co_return;
  if (!iconInfo) iconInfo = New<IconInfo>();

  const Ref<IconInfo> local = iconInfo;
  const Ref<IconInfo> offered = config->icon;
  const std::string localPath = GamePath::PicturePath(GamePath::GetIconFolder, gameName, local->filename);
  if (!engine::io::FileExists(localPath) || local->version < offered->version) {
    const Picture picture = IconPicture(gameName, *config);
    const auto download = picture.StartDownload();
    co_await download;
    if (!HasSucceeded(download)) {
      Log::Error("download error icon :{} error: download Error url:{}", gameName, picture.url());
      co_return;
    }
    if (!picture.Keep()) co_return;
    Adopt(*local, *offered);
    OnIconDownloadCallback(local);
    Log::Info("save icon :{}", gameName);
  }
  LocalGameStateInfo::Instance()->Save();
  co_await NextFrame();
}

Routine GameStateInfo::DownloadAdPic() {
  const Ref<AppResInfo> config = ConfigOf(gameName);
  if (!config) co_return;

  for (size_t i = 0; i < config->adPic.size(); ++i) {
    const Ref<AdPicInfo> offered = config->adPic[i];
    if (!offered) continue;
    const Ref<AdPicInfo> local = LocalRecord(adPic, i, *offered);
    if (offered->type != "image") continue;

    const Picture picture = AdPicture(gameName, *config, *offered);
    if (!picture.IsCached() || local->version < offered->version || local->type == "video") {
      const auto download = picture.StartDownload();
      co_await download;
      if (!HasSucceeded(download)) {
        Log::Error("download error AdPic :{} error: download Error{}", gameName, picture.url());
        co_return;
      }
      if (!picture.Keep()) co_return;
      Log::Info("save AdPic :{}", gameName);
    } else if (local->filename == offered->filename) {
      continue;
    }
    Adopt(*local, *offered);
    local->type = offered->type;  // Or a place that once held a video would be fetched every time.
    OnAdPicDownloadCallback(local, static_cast<int>(i));
  }
  co_await NextFrame();
  LocalGameStateInfo::Instance()->Save();
}

Routine LocalGameStateInfo::DownloadBanner() {
  while (!SummaryModel::Instance()) co_await NextFrame();

  const std::vector<Ref<BannerInfo>> banners = SummaryModel::Instance()->banner;
  for (const Ref<BannerInfo>& offered : banners) {
    if (!offered) continue;
    const Ref<BannerInfo> local = LocalRecord(mLocalBannerInfoDic, *offered);
    const Picture picture = BannerPicture(*offered);
    const bool needsFetching = !picture.IsCached() || local->version < offered->version;
    if (needsFetching) {
      const auto download = picture.StartDownload();
      co_await download;
      if (!HasSucceeded(download)) {
        Log::Error("download error banner :{} error: download Error{}", picture.file, picture.url());
        co_return;
      }
      if (!picture.Keep()) co_return;
    }
    if (needsFetching || local->filename != offered->filename) {
      Adopt(*local, *offered);
      OnBannerDownloadCallback(local);
    }
    if (needsFetching) Log::Info("save banner :{}", picture.file);
    co_await NextFrame();
  }
  Save();
  co_await NextFrame();
}

}  // namespace playpen
