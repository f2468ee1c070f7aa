/*
 * Turns what happens on an interstitial screen into messages for the app and reports for the
 * server. Start, stop and failure differ just in the action number sent over the bridge, and show
 * and click just in the action type reported through `PromoteManager`.
 */
#include "promotion/interstitial/interstitial_events.h"

#include "promotion/constants.h"
#include "promotion/promote_manager.h"
#include "shell/bridge/native_actions.h"
#include "shell/bridge/native_bridge.h"
#include "shell/bridge/phone_requests.h"

namespace playpen::InterstitialEvents {
namespace {

namespace C = MoreGame::C;

void Notify(int action) {
  QVUtils::Native_Callback(QVUtils::CallbackMessage(0, "crosspromote", action));
}

// Serves pictures and videos alike: the fields of the other kind are empty in the model and are
// sent that way. The entrance source is left empty too.
void Report(const DisplayInterstitialModel& model, const char* actionType) {
  constexpr char kLocation[] = "inner";
  PromoteManager::Instance()->ReportAd(model.packageName, actionType, model.pictureId, C::AD_SOURCE_INNER,
                                       C::AD_SHOW_TYPE_INTER, kLocation, /*entranceSource=*/"",
                                       model.videoName, model.videoId, model.pictureName);
}

}  // namespace

void NotifyStarted() {
  Notify(QVUtils::_ACTION_VOID_CALLBACK_INTERSTITIAL_START);
}

void NotifyStopped() {
  Notify(QVUtils::_ACTION_VOID_CALLBACK_INTERSTITIAL_STOP);
}

void NotifyFailed() {
  Notify(QVUtils::_ACTION_VOID_CALLBACK_INTERSTITIAL_FAIL);
}

void ReportShow(const DisplayInterstitialModel& model) {
  Report(model, C::AD_ACTION_SHOW);
}

void ReportClick(const DisplayInterstitialModel& model) {
  Report(model, C::AD_ACTION_CLICK);
}

// Does not report the click; the caller does that separately.
void OpenStoreLink(const DisplayInterstitialModel& model) {
  Log::Info("OpenURL:<color=blue>{}</color>", model.appLink);
  QVUtils::OpenURL(model.appLink, false);
}

}  // namespace playpen::InterstitialEvents
