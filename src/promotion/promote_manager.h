#pragma once

#include <deque>
#include <set>

#include "foundation/singleton.h"
#include "promotion/client/picture_cache.h"
#include "promotion/client/promote_log.h"
#include "promotion/client/server_models.h"
#include "promotion/display_models.h"

namespace playpen {

class WebImage;

/// The app's promotion client. From its first use on it fetches the promoted apps' icons, keeps interstitials
/// in stock, caches their pictures and videos, and sends the queued reports.
class PromoteManager : public MonoSingleton<PromoteManager> {
 public:
  /// Told true when the list of promoted apps has arrived, false when the server has switched it off.
  Delegate<void(bool)> OnMoreGameEntryDataFinished;

  /// Starts the client, unless it is running. Its creation does so.
  void DoInit();

  // The icons of more-games buttons.

  /// Whether a list with at least one promoted app has arrived.
  bool isMoreGameEnabled() const { return mMoreGameEntryDataList && !mMoreGameEntryDataList->empty(); }
  bool IsEntryDataReady() const { return isMoreGameEnabled(); }
  /// A promoted app, else a configured default, else the built-in icon. An app whose icon is not cached is
  /// only for a caller that can fetch `iconUrl` itself.
  Ref<DisplayModel> GetRandomIcon(bool isSelfFetchEnable);
  /// A random promoted app; nothing before the list has arrived.
  Ref<DisplayModel> GetEntryTexAction();
  /// One of the settings' defaults for this channel; nothing when there is none, or it lacks its icon.
  Ref<DisplayModel> GetRandomDefault() const;
  Ref<engine::Texture2D> defaultIcon() const;
  /// For buttons to call. It is silent: each of them has a sound of its own.
  void PlayClickSound() const {}

  // The more-games page, which is empty unless the app's own code sets `mMoreGameData`.

  static std::optional<MoreGameDataModel>& mMoreGameData();
  std::vector<Ref<DisplayModel>> GetBanners();
  std::vector<Ref<DisplayModel>> GetTables();
  Ref<DisplayModel> GetTexAction();

  // Interstitials.

  /// Makes one that can be shown the current one. Videos that are not cached go to the back of the queue,
  /// each with another try at its download.
  bool isInterstitialReady();
  /// When none is current, the head of the queue becomes so.
  Ref<InterstitialDataModel> currentInterstitial();
  void ClearCurrentInterstitial() { _currentInterstitial = nullptr; }
  bool isIntertitialVideo();
  /// Nothing unless one is ready. It stays current until it is cleared.
  Ref<DisplayInterstitialModel> GetInterstitialDisplayModel();
  Ref<DisplayModel> GetInterstitialInfo() const { return New<DisplayModel>(); }

  // The caches.

  /// The cached picture; or nothing, and its download starts. `isForFetching` downloads it in any case.
  /// A download that has failed is not repeated in this run.
  Ref<engine::Texture2D> GetTexture(const std::string& url, bool isForFetching = false) {
    return GetPicture(url, isForFetching, ServerPictures::Shown::OnScreen);
  }
  /// The same, kept at the size that it is shown at.
  Ref<engine::Texture2D> GetPicture(const std::string& url, bool isForFetching, ServerPictures::Shown shown);
  /// Caches a downloaded picture.
  void OnTextureFetched(const Ref<engine::Texture2D>& texture, const std::string& url, bool isDisposeTex);
  /// Has the widget show that picture, through the cache.
  void ShowPicture(WebImage& widget, const std::string& url,
                   ServerPictures::Shown shown = ServerPictures::Shown::OnScreen);
  /// From the persistent data folder.
  std::string GetVideoShortLocalPath(const std::string& url) const;
  std::string GetVideoFullLocalPath(const std::string& url) const;

  /// Queues one report. `G` has the vocabulary.
  void ReportAd(const std::string& promoteAppId, const std::string& actionType, const std::string& pictureId,
                const std::string& adSource, const std::string& adShowType, const std::string& adLocation,
                const std::string& entranceSource, const std::string& videoName, const std::string& videoId,
                const std::string& pictureName) const;

  // Who is asking.

  std::string appId() const;
  std::string appKey() const { return appId(); }
  std::string channel() const;
  std::string udid() const;
  std::string version() const;
  bool isChinese() const;
  std::string language() const { return isChinese() ? "cn" : "en"; }
  std::string deviceModel() const { return kPromotionDeviceType; }
  /// When the run began, in milliseconds since 1970 on the local clock.
  std::string launchTime() const;
  /// Counts, from 1, the runs in which it was read.
  int sessionId();
  std::string sessionFlag() { return std::to_string(sessionId()); }

  // The promotion log.

  static bool& isPromoteLogEnabled() { return PromoteLog::enabled(); }
  static void Log(const std::string& message, const Ref<Object>& context = nullptr);
  static void LogWarning(const std::string& message, const Ref<Object>& context = nullptr);
  static void LogError(const std::string& message, const Ref<Object>& context = nullptr);

  static void Describe(ClassBuilder<PromoteManager>& type);

 private:
  void Init() override { DoInit(); }
  void Start() override;
  void OnApplicationPause(bool isPaused) override;
  void OnDestroy() override;

  Routine DoWork();
  std::string requestLanguage() const { return isChinese() ? "CN" : "EN"; }

  Routine RequestEntryData();
  void TakeEntryData(const MoreGameEntryDataResponseModel& reply);
  Routine PreloadImages(std::vector<MoreGameEntryData> entries);
  Ref<DisplayModel> PageEntryOf(const MoreGameBaseItem& item);

  Routine RequestInterstitial();
  void TakeInterstitial(const JSONObject& reply, const std::string& requestBody);
  Ref<InterstitialDataModel> DequeueInterstitial();
  void RecycleCurrentInterstitial();
  void CacheVideo(InterstitialDataModel& model);

  Routine m_work;
  PictureCache m_pictures;
  std::set<std::string> mDownloading;  ///< Pictures that have been asked for and have not come.
  std::optional<std::vector<MoreGameEntryData>> mMoreGameEntryDataList;
  bool isMoreGameEntryDataFetchFinished = false;
  std::deque<Ref<InterstitialDataModel>> mInterstitialData;  ///< Without the current one.
  Ref<InterstitialDataModel> _currentInterstitial;
  std::optional<int> _sessionId;
  bool isInited = false;
};

}  // namespace playpen
