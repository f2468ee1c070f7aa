/*
 * Decides when an interstitial of the app's own goes up, and counts the kinds of ad on the screen
 * so that the big more-games buttons can give way. Both halves share one State, reached through
 * its Slot. ShowInterstitial asks PromoteManager for a display model and puts up the video or the
 * picture panel. Separately, the watched events set flags in the State and run CheckAdStatus,
 * which recounts and hides or restores the buttons.
 */
#include "promotion/promote_ui_manager.h"

#include "engine/core/random.h"
#include "promotion/interstitial/interstitial_events.h"
#include "promotion/interstitial/interstitial_pic_panel.h"
#include "promotion/interstitial/interstitial_video_panel.h"
#include "promotion/more_games/big_button.h"
#include "promotion/more_games/embedded_icon.h"
#include "promotion/promote_manager.h"
#include "screens/controls.h"
#include "shell/bridge/native_bridge.h"
#include "shell/bridge/phone_info.h"

namespace playpen::PromoteUIManager {
namespace {

using QVUtils::Events;

constexpr int kOwnInterstitialOdds = 4;

struct State {
  Ref<GameObject> instertitialObject;
  bool isBannerShow = false;
  bool isInterstitialShow = false;
  bool isMoreGameShow = false;
  int showCount = 0;
  std::vector<Ref<MoreGameBigButton>> moregameScripts;  ///< Visible at the last check.
  std::vector<Ref<MoreGameBigButton>> closedScripts;    ///< Hidden from here.
};

struct WatchedEvent {
  const char* name;
  Action Events::*event;
  bool State::*flag;
  bool isShown;
};

// Rows come in pairs that raise and lower one flag. For the more-games pair the event mainly
// prompts a recount, because CheckMoreGameStatus sets that flag afresh from the visible buttons.
constexpr WatchedEvent kWatchedEvents[] = {
    {"OnBannerShow", &Events::OnBannerShow, &State::isBannerShow, true},
    {"OnBannerHide", &Events::OnBannerHide, &State::isBannerShow, false},
    {"OnInterstitialStart", &Events::OnInterstitialStart, &State::isInterstitialShow, true},
    {"OnInterstitialStop", &Events::OnInterstitialStop, &State::isInterstitialShow, false},
    {"OnMoreGameShow", &Events::OnMoreGameShow, &State::isMoreGameShow, true},
    {"OnMoreGameHide", &Events::OnMoreGameHide, &State::isMoreGameShow, false},
};

bool AllowsOnlyOneAd() {
  return QVUtils::GetChannelName() == "GOOGLE_PLAY";
}

void HideButtons(State& state) {
  // Walks a copy, so that a CheckAdStatus run from within SetActive could replace moregameScripts
  // without breaking the loop.
  for (const auto& button : std::vector(state.moregameScripts)) {
    if (!button) continue;
    Log::Info("PROMOTE: close " + button->name());
    button->gameObject()->SetActive(false);
    state.closedScripts.push_back(button);
  }
}

void RestoreButtons(State& state) {
  // The list is emptied before the first button returns, so a nested call finds nothing to restore
  // twice.
  for (const auto& button : std::exchange(state.closedScripts, {})) {
    if (!button) continue;
    Log::Info("PROMOTE: open " + button->name());
    button->gameObject()->SetActive(true);
  }
}

template <class Panel>
void Present(const char* kind, const Ref<DisplayInterstitialModel>& model) {
  const char* orientation = controls::IsScreenLandscape() ? "L" : "P";
  const auto panel =
      controls::InstantiateScreen<Panel>(fmt::format("InterstitialPanel{0}_{1}", kind, orientation));
  // Recorded before the start is announced: a listener that calls ShowInterstitial is already
  // turned away. The template name comes out as, say, "InterstitialPanelVid_L".
  Slot<State>().instertitialObject = panel->gameObject();
  engine::KeepAcrossScenes(panel);
  InterstitialEvents::NotifyStarted();
  panel->SetData(model);
}

}  // namespace

void InitCallback() {
  if (!AllowsOnlyOneAd()) return;
  for (const WatchedEvent& watched : kWatchedEvents) {
    (QVUtils::events().*watched.event).Add([watched] {
      Log::Info("PROMOTE: {}", watched.name);
      Slot<State>().*watched.flag = watched.isShown;
      CheckAdStatus();
    });
  }
}

bool ShowInterstitial() {
  // Nothing in this namespace sets this back to null, so the way is open again only when the Ref
  // itself tests false.
  if (Slot<State>().instertitialObject) return false;
  const Ref<PromoteManager> client = PromoteManager::Instance();
  const Ref<DisplayInterstitialModel> model = client->GetInterstitialDisplayModel();
  if (!model) {
    Log::Info("INTERSTITIAL: failed to show interstitial <--- Not data or cached ready");
    return false;
  }

  // Asks about the current entry, so it must come before ClearCurrentInterstitial; afterwards the
  // question would pull the next entry off the queue.
  if (client->isIntertitialVideo()) {
    Present<InterstitialVideoPanel>("Vid", model);
  } else {
    Present<InterstitialPicPanel>("Pic", model);
  }
  client->ClearCurrentInterstitial();
  return true;
}

void ShowAds(QVAdUtils::ChartboostLevel location) {
  const bool isOwnTurn = engine::Random::Range(0, kOwnInterstitialOdds) == 0;
  if (!isOwnTurn || !ShowInterstitial()) QVAdUtils::ShowChartboost(location);
}

bool isMoreGameCanShow() {
  // Uses the count left by the last CheckAdStatus and does not recount.
  const bool isAdInTheWay = AllowsOnlyOneAd() && Slot<State>().showCount > 0;
  return PromoteManager::Instance()->isMoreGameEnabled() && !isAdInTheWay;
}

void CheckMoreGameStatus() {
  State& state = Slot<State>();
  state.moregameScripts = EmbededMoreGameScript::GetAllVisibleBigMoreGame(nullptr);
  state.isMoreGameShow = !state.moregameScripts.empty();
}

void CheckAdStatus() {
  CheckMoreGameStatus();
  State& state = Slot<State>();
  // Each flag adds 0 or 1, so several big buttons count as one kind. A banner and a button make 2
  // and the button is hidden; the banner alone makes 1 and nothing changes; only at 0 does the
  // button return. Restoring it at 1 would bring the count to 2 and hide it again.
  state.showCount = state.isMoreGameShow + state.isBannerShow + state.isInterstitialShow;
  Log::Info("PROMOTE: showing count = {}", state.showCount);
  if (state.showCount > 1) HideButtons(state);
  if (state.showCount == 0) RestoreButtons(state);
}

}  // namespace playpen::PromoteUIManager
