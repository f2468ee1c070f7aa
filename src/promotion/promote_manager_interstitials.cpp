// The stock of interstitials.

#include "foundation/constants.h"
#include "promotion/client/requests.h"
#include "promotion/client/video_cache.h"
#include "promotion/promote_manager.h"
#include "screens/controls.h"

namespace playpen {
namespace {

constexpr int kActRefused = 0;
constexpr int kMostVideoTries = 3;

// A picture needs nothing fetched ahead, but a video must already be in the cache under its vid,
// the same key CacheVideo downloads it by.
bool CanBeShown(const InterstitialDataModel& model) {
  return model.isPicture() || (model.isVideo() && VideoCache::Has(model.materialsVid->vid));
}

Ref<DisplayInterstitialModel> DisplayOf(const InterstitialDataModel& entry) {
  const auto model = New<DisplayInterstitialModel>();
  model->gameName = entry.appName;
  model->gameIconUrl = entry.icon;
  model->videoSkipDelay = entry.videoJumpDelay;
  model->isShowSkip = entry.isVideoSkip;
  model->appLink = entry.appLink;
  model->packageName = entry.appId;
  if (const auto& video = entry.materialsVid) {
    model->videoUrl = video->vid;
    model->videoId = video->vid;
    model->videoName = video->name;
    model->gameDesc = video->desc;
    model->bgUrl = video->pic;
  }
  if (const auto& picture = entry.materialsPic) {
    model->pictureId = picture->pic;
    model->pictureName = picture->pic;
  }
  return model;
}

}  // namespace

Routine PromoteManager::RequestInterstitial() {
  const InterstitialRequestModel request{.appId = appId(),
                                         .channel = channel(),
                                         .landOrPort = controls::IsScreenLandscape() ? "LAND" : "PORT",
                                         .language = requestLanguage(),
                                         .udid = udid(),
                                         .launchTime = launchTime()};
  // The callback keeps its own copy, as the reply can come after this call has returned;
  // TakeInterstitial uses it only to log a refusal.
  const std::string body = engine::ToJson(request).Dump();
  const auto take = [this, body](const auto&, const JSONObject& reply) { TakeInterstitial(reply, body); };
  return Requests::RequestInfo(G::AD_URL_INTERSITIAL(), body, take);
}

void PromoteManager::TakeInterstitial(const JSONObject& reply, const std::string& requestBody) {
  if (reply.GetInt("act") == kActRefused) {
    LogError(fmt::format("{}\n{}\n-> Get Interstitial Failed {}", G::AD_URL_INTERSITIAL(), requestBody,
                         reply.GetString("msg")));
    return;
  }
  const auto model = InterstitialDataModel::Read(reply.GetJSONObject("data"));
  // Started as the entry joins the queue, to give the video time to arrive before its turn.
  CacheVideo(*model);
  mInterstitialData.push_back(model);
}

void PromoteManager::CacheVideo(InterstitialDataModel& model) {
  if (!model.isVideo()) return;
  // Compared before this call adds to the count: 3 on entry still passes and becomes 4, and the
  // call after that sets willDrop. The entry stays queued until currentInterstitial meets the
  // flag.
  if (model.triedCount > kMostVideoTries) model.willDrop = true;
  ++model.triedCount;
  if (!VideoCache::Has(model.materialsVid->vid)) StartRoutine(VideoCache::Download(model.materialsVid->vid));
}

Ref<InterstitialDataModel> PromoteManager::DequeueInterstitial() {
  if (mInterstitialData.empty()) return nullptr;
  const Ref<InterstitialDataModel> head = mInterstitialData.front();
  mInterstitialData.pop_front();
  return head;
}

// Not a plain getter: with no current entry it takes one off the queue, then answers with that one
// until it is cleared. Null means the queue had nothing to give.
Ref<InterstitialDataModel> PromoteManager::currentInterstitial() {
  if (_currentInterstitial) return _currentInterstitial;
  _currentInterstitial = DequeueInterstitial();
  if (_currentInterstitial && _currentInterstitial->willDrop) {
    Log("INTERSTITIAL: video cache failed, tried 3 times");
    _currentInterstitial = DequeueInterstitial();
  }
  return _currentInterstitial;
}

// Needs a current entry. Clearing it comes last, so that the next currentInterstitial call moves
// on to the head of the queue.
void PromoteManager::RecycleCurrentInterstitial() {
  Log("INTERSTITIAL: recycle not cached data");
  CacheVideo(*_currentInterstitial);
  _currentInterstitial->isRecycled = true;
  mInterstitialData.push_back(_currentInterstitial);
  ClearCurrentInterstitial();
}

bool PromoteManager::isInterstitialReady() {
  if (mInterstitialData.empty() && !_currentInterstitial) {
    Log("INTERSTITIAL: count==0  <----" + G::AD_URL_INTERSITIAL());
    return false;
  }
  // The isRecycled mark ends the pass. With uncached videos A and B, A goes to the back, then B,
  // then A returns marked: the marks still in the queue are wiped for the next pass and the answer
  // is false. Without the mark the loop would keep turning the same entries and use up their
  // tries.
  for (auto entry = currentInterstitial(); entry;) {
    if (CanBeShown(*entry)) return true;
    RecycleCurrentInterstitial();
    entry = currentInterstitial();
    if (entry && entry->isRecycled) {
      for (const auto& waiting : mInterstitialData) waiting->isRecycled = false;
      Log("INTERSTITIAL: video not cached");
      break;
    }
  }
  return false;
}

bool PromoteManager::isIntertitialVideo() {
  const Ref<InterstitialDataModel> entry = currentInterstitial();
  return entry && entry->isVideo();
}

Ref<DisplayInterstitialModel> PromoteManager::GetInterstitialDisplayModel() {
  // A true answer means _currentInterstitial is set. It stays current afterwards, so the caller
  // has to clear it once it is shown.
  return isInterstitialReady() ? DisplayOf(*_currentInterstitial) : nullptr;
}

}  // namespace playpen
