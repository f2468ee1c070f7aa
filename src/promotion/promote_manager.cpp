/*
 * Keeps the promotion client going in the background, and serves its pictures, reports and
 * identity to the rest of the app. One endless routine fetches the app list until it is answered,
 * tops up the interstitials and sends queued reports. Pictures are asked for by address: the cache
 * answers, or a download starts, the caller gets nothing for now, and a later call can find the
 * picture. `mDownloading` keeps such calls from downloading one address twice at once. Reports
 * pass through `ReportQueue`, which is saved on a pause and closed with this object.
 */
#include "promotion/promote_manager.h"

#include "debugtools/runtime_debug.h"
#include "engine/core/calendar.h"
#include "engine/io/preferences.h"
#include "foundation/constants.h"
#include "foundation/i18n.h"
#include "promotion/client/report.h"
#include "promotion/client/report_queue.h"
#include "promotion/client/requests.h"
#include "promotion/client/video_cache.h"
#include "shell/bridge/phone_info.h"
#include "shell/ui/web_image.h"

namespace playpen {
namespace {

using enum CommandPosEnum;

// A round of the screen's corners that ends where it began.
constexpr auto kLogTaps = {RightTop, RightBottom, LeftBottom, LeftTop, RightTop};
// Counts the queue, not the current interstitial.
constexpr size_t kInterstitialsInStock = 2;
constexpr char kSessionKey[] = "session_id";

}  // namespace

void PromoteManager::DoInit() {
  // The flag is set before the routine starts, so a second call cannot start another loop;
  // `OnDestroy` clears it.
  if (std::exchange(isInited, true)) return;
  m_work = StartRoutine(DoWork());
  RuntimeDebug::CreateRuntimeCommand("PromoteLogSwitcher", kLogTaps,
                                     [](bool isOn) { isPromoteLogEnabled() = isOn; });
}

void PromoteManager::Start() {
  ReportQueue::Get().InitReportLog();
}

void PromoteManager::OnApplicationPause(bool isPaused) {
  // A paused app may be ended by the system without another call, so the reports are saved now.
  if (isPaused) ReportQueue::Get().SaveReportLog();
}

void PromoteManager::OnDestroy() {
  // The loop stops first, so that it sends no batch through a queue that is closed.
  m_work.Stop();
  isInited = false;
  MonoSingleton::OnDestroy();
  ReportQueue::Get().Close();
}

Routine PromoteManager::DoWork() {
  m_pictures.InitDict();
  // The steps run one after another, so a slow request holds up the reports. A pass lasts ten
  // seconds or more and asks for at most one interstitial: an empty stock takes at least two
  // passes to fill. The list is asked for again on each pass until `TakeEntryData` accepts an
  // answer; being switched off by the server counts as one.
  for (;;) {
    if (!isMoreGameEntryDataFetchFinished) {
      const Routine entries = RequestEntryData();
      co_await entries;
    }
    if (mInterstitialData.size() < kInterstitialsInStock) {
      const Routine interstitial = RequestInterstitial();
      co_await interstitial;
    }
    co_await G::TenSeconds;
    const Routine reports = ReportQueue::Get().SendBatch(appKey());
    co_await reports;
  }
}

Ref<engine::Texture2D> PromoteManager::GetPicture(const std::string& url, bool isForFetching,
                                                  ServerPictures::Shown shown) {
  if (url.empty()) return nullptr;
  // A forced fetch skips the cache. A load that fails and also drops the picture from the cache
  // falls through to a new download.
  if (!isForFetching && m_pictures.Has(url)) {
    if (auto texture = m_pictures.Load(url, shown)) return texture;
    // Still cached when it only found no room: it is read again at the next call, not fetched again.
    if (m_pictures.Has(url)) return nullptr;
  }
  // `insert` tells whether the address is new, so callers that ask while a download is under way
  // start no second one. The address stays blocked until one of the two callbacks below removes
  // it.
  if (mDownloading.insert(url).second) {
    // The callbacks may run after this call has returned: `again` therefore keeps a copy of the
    // address, and `store` is handed it.
    const auto store = [this](const Ref<engine::Texture2D>& texture, const std::string& from) {
      OnTextureFetched(texture, from, true);
    };
    // A picture that found no room is asked for again by the next call, once the pictures shown may have
    // gone.
    const auto again = [this, url] { mDownloading.erase(url); };
    StartRoutine(CommonRequests::RequestImage(url, store, again));
  }
  return nullptr;
}

// One that the caller has no more use for (`isDisposeTex`) is only let go of, not destroyed: a widget that
// shows the same picture has the same texture, and it goes with the last of them.
void PromoteManager::OnTextureFetched(const Ref<engine::Texture2D>& texture, const std::string& url,
                                      bool /*isDisposeTex*/) {
  // A picture that a widget passes to its `cacheImageAction` also ends here, and then there may be
  // nothing to erase. `texture` must not be null.
  mDownloading.erase(url);
  m_pictures.SaveImage(*texture, url);
}

void PromoteManager::ShowPicture(WebImage& widget, const std::string& url, ServerPictures::Shown shown) {
  // The address goes in last, so that the widget has its actions by the time it has something to
  // fetch.
  widget.shown = shown;
  widget.fetchImageAction = {
      this, [this, shown](const std::string& wanted) { return GetPicture(wanted, false, shown); }};
  widget.cacheImageAction = {this, &PromoteManager::OnTextureFetched};
  widget.url = url;
}

std::string PromoteManager::GetVideoShortLocalPath(const std::string& url) const {
  return VideoCache::ShortPath(url);
}

std::string PromoteManager::GetVideoFullLocalPath(const std::string& url) const {
  return VideoCache::FullPath(url);
}

void PromoteManager::ReportAd(const std::string& promoteAppId, const std::string& actionType,
                              const std::string& pictureId, const std::string& adSource,
                              const std::string& adShowType, const std::string& adLocation,
                              const std::string& entranceSource, const std::string& videoName,
                              const std::string& videoId, const std::string& pictureName) const {
  // The parameters are ten strings, so swapped arguments still compile: `adLocation` is the sixth
  // argument but the last field here, because designated initializers follow the order of the
  // struct. The identity is read now, not when the batch is sent.
  ReportQueue::Get().Add(Report::Stamp({.udid = udid(),
                                        .appId = appId(),
                                        .promoteAppId = promoteAppId,
                                        .channel = channel(),
                                        .version = version(),
                                        .actionType = actionType,
                                        .adSource = adSource,
                                        .adShowType = adShowType,
                                        .entranceSource = entranceSource,
                                        .pictureId = pictureId,
                                        .videoName = videoName,
                                        .videoId = videoId,
                                        .pictureName = pictureName,
                                        .adLocation = adLocation}));
}

std::string PromoteManager::appId() const {
  return QVUtils::GetAppBundleID();
}

std::string PromoteManager::channel() const {
  return QVUtils::GetChannelName();
}

std::string PromoteManager::udid() const {
  return QVUtils::GetDeviceUID();
}

std::string PromoteManager::version() const {
  return QVUtils::GetThisAppVerName();
}

bool PromoteManager::isChinese() const {
  return I18N::isChinese();
}

std::string PromoteManager::launchTime() const {
  constexpr double kMillisecondsPerSecond = 1000;
  const auto now = static_cast<double>(engine::Calendar::Now().ToMilliseconds());
  // Works back from now: at 1700000012500 with 12.5 seconds of running time it gives
  // 1700000000000. Fifteen digits hold the thirteen of such a number without an exponent. Each
  // call works it out afresh, so a clock that is set during the run shifts it.
  return fmt::format("{:.15g}", now - Time::preciseUnscaled() * kMillisecondsPerSecond);
}

int PromoteManager::sessionId() {
  constexpr int kNoSession = -1;
  if (!_sessionId) {
    const int last = engine::Preferences::GetInt(kSessionKey, kNoSession);
    // With nothing stored the count starts at 1; a stored 7 makes this run 8. The new number is
    // stored at once, and later calls return it unchanged.
    _sessionId = last == kNoSession ? 1 : last + 1;
    engine::Preferences::SetInt(kSessionKey, *_sessionId);
  }
  return *_sessionId;
}

void PromoteManager::Log(const std::string& message, const Ref<Object>& context) {
  PromoteLog::Write(engine::LogType::Log, message, context);
}

void PromoteManager::LogWarning(const std::string& message, const Ref<Object>& context) {
  PromoteLog::Write(engine::LogType::Warning, message, context);
}

void PromoteManager::LogError(const std::string& message, const Ref<Object>& context) {
  PromoteLog::Write(engine::LogType::Error, message, context);
}

void PromoteManager::Describe(ClassBuilder<PromoteManager>& type) {
  using Self = PromoteManager;
  // Default arguments are not part of a function's type, so those of the header are given again
  // here and have to be kept in step.
  type.StaticProperty("Instance", &Self::Instance)
      .StaticField("isPromoteLogEnabled", &Self::isPromoteLogEnabled)
      .Static("Log", &Self::Log)
      .Defaults({nullptr})
      .Static("LogWarning", &Self::LogWarning)
      .Defaults({nullptr})
      .Static("LogError", &Self::LogError)
      .Defaults({nullptr})
      .Event("OnMoreGameEntryDataFinished", &Self::OnMoreGameEntryDataFinished)
      .Method("DoInit", &Self::DoInit)
      .Method("OnDestroy", &Self::OnDestroy)
      .Method("ReportAd", &Self::ReportAd);
  type.Property("isMoreGameEnabled", &Self::isMoreGameEnabled)
      .Property("IsEntryDataReady", &Self::IsEntryDataReady)
      .Property("defaultIcon", &Self::defaultIcon)
      .Method("GetRandomIcon", &Self::GetRandomIcon)
      .Method("GetEntryTexAction", &Self::GetEntryTexAction)
      .Method("GetRandomDefault", &Self::GetRandomDefault)
      .Method("PlayClickSound", &Self::PlayClickSound)
      .Method("GetBanners", &Self::GetBanners)
      .Method("GetTables", &Self::GetTables)
      .Method("GetTexAction", &Self::GetTexAction);
  // Assigning `currentInterstitial` clears it, whatever the value.
  type.Property("isInterstitialReady", &Self::isInterstitialReady)
      .Property("isIntertitialVideo", &Self::isIntertitialVideo)
      .Property("currentInterstitial", &Self::currentInterstitial,
                [](Self& self, const Ref<InterstitialDataModel>&) { self.ClearCurrentInterstitial(); })
      .Method("GetInterstitialDisplayModel", &Self::GetInterstitialDisplayModel)
      .Method("GetInterstitialInfo", &Self::GetInterstitialInfo);
  type.Method("GetTexture", &Self::GetTexture)
      .Defaults({false})
      .Method("OnTextureFetched", &Self::OnTextureFetched)
      .Method("GetVideoShortLocalPath", &Self::GetVideoShortLocalPath)
      .Method("GetVideoFullLocalPath", &Self::GetVideoFullLocalPath);
  type.Property("appId", &Self::appId)
      .Property("appKey", &Self::appKey)
      .Property("channel", &Self::channel)
      .Property("udid", &Self::udid)
      .Property("version", &Self::version)
      .Property("isChinese", &Self::isChinese)
      .Property("language", &Self::language)
      .Property("deviceModel", &Self::deviceModel)
      .Property("launchTime", &Self::launchTime)
      .Property("sessionId", &Self::sessionId)
      .Property("sessionFlag", &Self::sessionFlag);
}

}  // namespace playpen
