/*
 * Runs a prompt that sends the player to the store to rate the app and rewards them if they stay
 * away long enough. Run decides whether to show it, grows it, accepts taps and offers a close
 * button after a countdown. OpenStore saves the time of the tap, and GiveRewardIfDue compares it
 * with the clock later. Two kinds of prompt share this course and differ in how they take taps and
 * close.
 */
#include "screens/rate_prompts.h"

#include <cstdio>

#include "engine/core/calendar.h"
#include "engine/io/json_record.h"
#include "engine/io/preferences.h"
#include "foundation/i18n.h"
#include "screens/controls.h"
#include "shell/bridge/phone_info.h"
#include "shell/bridge/phone_requests.h"
#include "shell/qv_application.h"
#include "shell/utils/objects.h"
#include "toolkit/scene/widgets/nexo_event_delegate.h"

namespace playpen {
namespace {

namespace Preferences = engine::Preferences;
using engine::DateTime;

// ParseTime reads this same layout back, so the two have to change together.
std::string TimeText(const DateTime& time) {
  return time.Format("%m/%d/%Y %H:%M:%S");
}

std::optional<DateTime> ParseTime(const std::string& text) {
  constexpr int kFields = 6;
  DateTime time;
  const int read = std::sscanf(text.c_str(), "%2d/%2d/%4d %2d:%2d:%2d", &time.month, &time.day, &time.year,
                               &time.hour, &time.minute, &time.second);
  // Anything but six numbers gives nothing, as when no tap has been saved yet, and GiveRewardIfDue
  // then pays no reward.
  return read == kFields ? std::optional(time) : std::nullopt;
}

std::optional<RewardModel> AskPhone() {
  const auto answer = QVUtils::CallAction_Retstr(QVUtils::_ACTION_GET_PRAISE_REWARD_PARAMS);
  try {
    return engine::FromJsonText<RewardModel>(answer.value_or(""));
  } catch (const engine::JsonError&) {
    // An answer that cannot be read counts as no answer, and IsShowRate then keeps the prompt
    // hidden.
    return std::nullopt;
  }
}

void SetWidgetClick(const Ref<GameObject>& object, const Action& onClick) {
  engine::AddWidgetCollider(object);
  object->GetOrAddComponent<NEXOEventDelegate>()->OnSingleClick.Add(
      [onClick](const Ref<NEXOEventDelegate>&) { onClick(); });
}

}  // namespace

void RewardModel::Describe(ClassBuilder<RewardModel>& type) {
  type.Field("ifButtShow", &RewardModel::ifButtShow)
      .Field("buttCloseCountdown", &RewardModel::buttCloseCountdown);
}

Routine RatePrompt::Run() {
  // Hidden before the check, so that a prompt that is not wanted does not flash up before it is
  // destroyed.
  controls::SetScale(this, 0);
  if (const Ref<Component> close = CloseButton()) controls::SetScale(close, 0);
  if (!IsShowRate()) {
    Destroy(gameObject());
    co_return;
  }
  if (const auto app = QVApplication::AppInstance()) {
    app->onApplicationWillEnterForeground.Add(this, &RatePrompt::OnWillEnterForeground);
  }
  const auto grow = tween::Scale(transform(), 1.f, kScaleSeconds);
  co_await grow;
  AcceptTaps();
  // The countdown comes from the phone's answer, which IsShowRate stored in `data` above. It
  // starts when the prompt has fully grown.
  co_await WaitForSeconds(static_cast<float>(data.buttCloseCountdown));
  if (CloseButton()) OfferClose();
}

// More than a question: it asks the phone again each time and replaces `data`. Once RATE_KEY is 1
// the phone is not asked at all.
bool RatePrompt::IsShowRate() {
  if (Preferences::GetInt(RATE_KEY) == 1) return false;
  const std::optional<RewardModel> answer = AskPhone();
  if (!answer) return false;
  data = *answer;
  return data.ifButtShow;
}

bool RatePrompt::RequireNetwork() {
  if (QVUtils::IsNetworkAvailable()) return true;
  QVUtils::ShowMessageBox(I18N::Get("CHECK_NETWORK"));
  return false;
}

void RatePrompt::OpenStore() const {
  // Saved before the store opens, as the wait for the reward is measured from here. Another tap
  // starts the wait anew.
  Preferences::SetString(RATE_TIME_KEY, TimeText(engine::Calendar::Now()));
  QVUtils::OpenURL(url, false);
}

bool RatePrompt::GiveRewardIfDue() {
  if (!IsShowRate()) return false;
  const std::optional<DateTime> tapped = ParseTime(Preferences::GetString(RATE_TIME_KEY));
  // The time has to be past REWARD_TIME seconds after the tap; exactly on it is still too early.
  if (!tapped || engine::Calendar::Now() <= tapped->AddSeconds(REWARD_TIME)) return false;
  // Saved before the caller is told, so the reward is given once and IsShowRate answers false from
  // then on.
  Preferences::SetInt(RATE_KEY, 1);
  OnFinishRate();
  Log::Info("===> Reward 5 star rate");
  return true;
}

void RatePrompt::Describe(ClassBuilder<RatePrompt>& type) {
  type.Field("url", &RatePrompt::url).Event("OnFinishRate", &RatePrompt::OnFinishRate);
}

void FiveStarRateScript::AcceptTaps() {
  const auto onTap = [this] {
    // Asked again at the tap, since the phone's answer may have changed while the prompt was up.
    if (RequireNetwork() && IsShowRate()) OpenStore();
  };
  controls::SetClick(this, {this, onTap});
}

void FiveStarRateScript::OfferClose() {
  // Holds the prompt's object rather than `this`, which is all that the shrinking and the
  // destruction after it need.
  const auto close = [prompt = gameObject()] {
    tween::Scale(prompt->transform(), 0.f, kScaleSeconds)->OnComplete([prompt] { Destroy(prompt); });
  };
  controls::SetClick(closeBtn, {this, close});
  tween::Scale(closeBtn->transform(), 1.f, kCloseButtonSeconds);
}

void FiveStarRateScript::Describe(ClassBuilder<FiveStarRateScript>& type) {
  type.Field("closeBtn", &FiveStarRateScript::closeBtn);
}

Ref<Component> NEXOFiveStarRateScript::CloseButton() {
  // Looked up by name on first use and then kept. Run asks for it at the start, so OfferClose can
  // use closeBtn directly.
  if (!closeBtn) closeBtn = QVUtils::FindComponent<engine::TextureWidget>(gameObject(), "close");
  return closeBtn;
}

void NEXOFiveStarRateScript::AcceptTaps() {
  if (!touchObject) touchObject = QVUtils::FindGameObjectByNameInAllChildren(gameObject(), "sprelTouch");
  // Without a touch object the prompt still shows, but takes no taps.
  if (!touchObject) return;
  const auto onTap = [this] {
    if (!RequireNetwork()) return;
    isClicked = true;
    OpenStore();
  };
  SetWidgetClick(touchObject, {this, onTap});
}

void NEXOFiveStarRateScript::OfferClose() {
  const Action close(this, [this] { Destroy(gameObject()); });
  // The click is attached only once the button has its full size.
  tween::Scale(closeBtn->transform(), 1.f, kCloseButtonSeconds)->OnComplete([button = closeBtn, close] {
    SetWidgetClick(button->gameObject(), close);
  });
}

void NEXOFiveStarRateScript::OnWillEnterForeground() {
  // The flag is cleared on every return, so one tap is checked once. If the reward is not due yet,
  // the prompt stays and waits for a new tap.
  if (std::exchange(isClicked, false) && GiveRewardIfDue()) Destroy(gameObject());
}

void NEXOFiveStarRateScript::Describe(ClassBuilder<NEXOFiveStarRateScript>& type) {
  type.Field("closeBtn", &NEXOFiveStarRateScript::closeBtn)
      .Field("touchObject", &NEXOFiveStarRateScript::touchObject);
}

}  // namespace playpen
