/*
 * Runs the daily bonus panel: what it opens with, its offer of a further gift for watching a
 * video, and how it leaves. DailyBonusManager::Show builds and fills the panel when there is
 * something to claim, and Open chooses between the row of days and the box. Both modes go through
 * the same offer code, with OfferOf picking the controls. RequestVideo raises the mask and starts
 * the video, and OnVideoClosed decides whether a claim follows. Declining leads through Hide to
 * Close, which hands over the gift and destroys the panel.
 */
#include "screens/bonus/daily_bonus.h"

#include "shell/bridge/native_bridge.h"
#include "shell/bridge/reward_video.h"

namespace playpen::DailyBonus {
namespace {

using Panel = DailyBonusMainScript;

constexpr engine::ShakeShape kLeaveShake{.strength = 0.3f, .vibrato = 50, .randomness = 90};
constexpr float kLeaveShakeSeconds = 0.2f;
constexpr Vector3 kFingerAtOffer{2.4f, -0.2f, 0};
constexpr Vector3 kFingerAtOfferPortrait{1, -0.2f, 0};
constexpr int kConfettiOrder = 200;
constexpr WaitForSeconds kConfettiTime{2.2f};

void FadeOut(const Ref<Graphic>& graphic, float seconds) {
  // A glow or pulse may be looping on the graphic and would work against the fade.
  tween::Kill(graphic);
  tween::Fade(graphic, 0, seconds);
}

}  // namespace

void Panel::Offer::SetShown(bool shown) const {
  controls::SetShown(close, shown);
  controls::SetShown(decline, shown);
  controls::SetShown(video.button, shown);
}

// Called every frame from Update, so it redraws only when readiness has changed. When a video
// becomes ready, ShowsIcon(true) fails once, the button is redrawn, and the following frames
// return early. A button being presented is forced, whatever it showed before.
void Panel::Offer::Refresh(bool force) const {
  if (!video.button->gameObject()->activeInHierarchy()) return;
  const bool ready = VideoButton::IsVideoReady();
  if (!force && video.ShowsIcon(ready)) return;
  video.ShowIcon(ready);
  video.ShowTexts(ready);
  video.ShowFace(ready);
}

void Panel::Offer::FadeAway() const {
  const Ref<Graphic> buttons[] = {close, decline, video.button};
  const Ref<Graphic> labels[] = {video.icon, video.waitingText, video.offerText1, video.offerText2};
  for (const Ref<Graphic>& button : buttons) {
    // The handlers go first, so a button cannot be tapped while it fades.
    controls::SetClick(button, nullptr);
    FadeOut(button, kFadeSeconds);
  }
  for (const Ref<Graphic>& label : labels) FadeOut(label, kFadeSeconds);
}

void Panel::SetCamera(const Ref<engine::Camera>& camera) {
  GetComponent<Canvas>()->SetWorldCamera(camera);
}

void Panel::SetLayerName(std::string name) {
  m_layerName = std::move(name);
  // Reaches only the canvases that exist now. Effects shown later are given m_layerName, which is
  // why it is kept.
  for (const Ref<Canvas>& canvas : GetComponentsInChildren<Canvas>())
    canvas->SetSortingLayerName(m_layerName);
}

Routine Panel::Open() {
  controls::SetScale(getMoreBtn, 0);
  SetMask(true);
  PlaySound(C::GetSoundName(C::AUDIO_COME_TOMORROW));
  // Days come first while the index is below kLastDay. After that the box needs coin amounts, and
  // with none the panel goes straight to closing.
  const Routine opening = C::GotDayInx() < C::kLastDay ? ShowDays() : coinNums.empty() ? Close() : ShowBox();
  co_await opening;
  SetMask(false);
  co_await NextFrame();
  // Joined only after the opening and one more frame, so OnVideoClosed does not run while the days
  // or the box are still coming in.
  QVUtils::events().OnGetFreeRewardVideoClose.Add(this, &Panel::OnVideoClosed);
  OnPanelOpen();
}

void Panel::Update() {
  OfferOf(Mode::Days).Refresh(false);
  OfferOf(Mode::Box).Refresh(false);
}

// Returns a snapshot: the Refs are copied as they stand, so an Offer made before a member is
// reassigned keeps the old value.
Panel::Offer Panel::OfferOf(Mode mode) const {
  if (mode == Mode::Days) {
    return {closeBtn, thanksBtn, {getMoreBtn, videoIcon, btnText, btnText1, btnText2, getBtnAnim}};
  }
  return {boxCloseBtn,
          boxThanksBtn,
          {boxGetMoreBtn, boxVideoIcon, boxBtnText, boxBtnText1, boxBtnText2, boxGetBtnAnim}};
}

void Panel::PrepareOffer(Mode mode, const Ref<Text>& title) {
  const Offer offer = OfferOf(mode);
  title->SetText(C::PanelTitle());
  title->SetFont(C::GetFont());
  offer.decline->SetText(C::BtnThanksText());
  offer.decline->SetFont(C::GetFont());
  // Hidden until PresentOffer; here the controls only get their words and font.
  offer.SetShown(false);
}

void Panel::WireOffer(Mode mode) {
  const Offer offer = OfferOf(mode);
  const Action hide(this, [this, mode] { Hide(mode); });
  for (const Ref<Graphic>& button : {offer.close, Ref<Graphic>(offer.decline)}) {
    const auto leave = [button, hide] {
      // Cleared at the first tap, so a second one cannot restart the shake. The panel hides only
      // when the shake is complete. If both ways out are tapped, the m_closing check in Hide stops
      // the later one.
      controls::SetClick(button, nullptr);
      tween::ShakeScale(button->transform(), kLeaveShake, kLeaveShakeSeconds)->OnComplete(hide);
    };
    controls::SetClick(button, {this, leave});
  }
  controls::SetClick(offer.video.button, {this, [this, mode] { RequestVideo(mode); }});
}

// The video button is there at once; the ways to decline are left for the mode to bring in.
void Panel::PresentOffer(Mode mode) {
  const Ref<Image> button = OfferOf(mode).video.button;
  // Undoes whatever came before, such as the zero scale that Open gives getMoreBtn. The pulse must
  // start after this reset, or it would be killed with the rest.
  controls::KillTweens(button);
  controls::SetScale(button, 1);
  button->SetColor(engine::kWhite);
  (mode == Mode::Days ? getBtnAnim : boxGetBtnAnim) = VideoButton::Pulse(button);

  // Fetched again because the pulse has just been stored in the member, and an Offer taken earlier
  // would not hold it.
  const Offer offer = OfferOf(mode);
  offer.SetShown(true);
  offer.Refresh(true);
  // The decline text is active but transparent, ready to be faded in.
  controls::SetAlpha(offer.decline, 0);
}

void Panel::PointAtOffer(Mode mode) {
  fingerHint->SetFingerClickTarget(OfferOf(mode).video.button->transform(),
                                   isLandscape ? kFingerAtOffer : kFingerAtOfferPortrait, nullptr,
                                   &VideoButton::IsVideoReady);
}

void Panel::RequestVideo(Mode mode) {
  fingerHint->HideFinger();
  if (!VideoButton::IsVideoReady()) return;
  // Raised before the video starts and left up when this returns; OnVideoClosed settles it. The
  // event is guarded so that a failing handler cannot keep the video from playing under a raised
  // mask. Its argument is 1 for the box and 0 for the days.
  SetMask(true);
  engine::Guarded(*this, "OnStartPlayGetFreeRewardVideo",
                  [&] { OnStartPlayGetFreeRewardVideo(mode == Mode::Box ? 1 : 0); });
  QVUtils::PlayGetFreeRewardVideo(mode == Mode::Box ? mBoxGetFreeKey : mDayGetFreeKey, true);
}

void Panel::OnVideoClosed(const std::string& key, int /*rewarded*/) {
  // Whether the gift was earned is asked by key; the second argument of the event is not used.
  const bool unlocked = QVUtils::IsGetFreeUnlocked(key);
  const bool forDay = key == mDayGetFreeKey;
  // Reported before any claim is made, so the day index passed on is the one from before the new
  // claim. A failing handler does not keep the mask from being settled below.
  engine::Guarded(*this, "OnVideoPlayedCallback", [&] {
    OnVideoPlayed(unlocked ? 1 : 0);
    OnVideoPlayedCallback(static_cast<int>(forDay ? ClaimFrom::DayMore : ClaimFrom::BoxMore),
                          forDay ? C::GotDayInx() : mToOpenIndex, unlocked);
  });

  // The days need their gift panel on screen and a day left to claim. The box needs its own key as
  // well as its panel, so a video played for some other key claims nothing.
  const bool isOffered = forDay ? giftPanel->activeInHierarchy() && C::GotDayInx() < C::kLastDay
                                : key == mBoxGetFreeKey && boxPanel->activeInHierarchy();
  const bool wins = unlocked && isOffered && !m_closing;
  // On a win the mask stays up for the claim that follows; otherwise the panel is handed back. A
  // panel already closing never wins, even if the video was watched to the end.
  SetMask(wins);
  if (!wins) return;
  fingerHint->HideFinger();
  if (forDay) {
    StartRoutine(ClaimOneMoreDay());
  } else {
    OpenOneMoreBox();
  }
}

// The mask is usually up here, and a handler that fails must not leave it so.
void Panel::ReportClaim(int index, ClaimFrom from) {
  engine::Guarded(*this, "OnSaveGiftClaimed", [&] { OnSaveGiftClaimed(index, static_cast<int>(from)); });
}

void Panel::Hide(Mode mode) {
  if (m_closing) return;
  // Stopped before the fades begin, so that a reveal cannot run on underneath them.
  m_reveal.Stop();
  fingerHint->HideFinger();
  OfferOf(mode).FadeAway();
  FadeOut((mode == Mode::Days ? giftRoot : boxGiftRoot)->GetComponent<Graphic>(), kFadeSeconds);
  if (mode == Mode::Box) FadeOut(boxPanelTitle, kFadeSeconds);
  StartRoutine(Close());
}

// Reached from Hide, or directly from Open when there is nothing to show. The fade and then 2.2 s
// of confetti pass before the gift is handed over, so the object has to live until then.
Routine Panel::Close() {
  m_closing = true;
  PlaySound("bling2");
  ShowEffect(successParticle, m_layerName, kConfettiOrder);
  engine::Guarded(*this, "OnHideCharacter", [this] { OnHideCharacter(); });
  const auto fade = tween::Fade(dayPanel, 0, kFadeSeconds);
  co_await fade;
  co_await kConfettiTime;

  controls::SetShown(dayPanel, false);
  // Runs before Destroy, while the panel that showed the gift still exists. OnDailyPanelClose
  // comes last of all and is not guarded, as no step after it could be held up.
  engine::Guarded(*this, "DoGiftToLoot", [this] { DoGiftToLoot(mTheGift); });
  fingerHint->HideFinger();
  Destroy(gameObject());
  OnDailyPanelClose();
}

void Panel::PlaySound(const std::string& name) {
  // The source is added on first use, so the template need not carry one.
  controls::PlayUnlessBusy(gameObject()->GetOrAddComponent<engine::AudioSource>(), "Sounds/" + name);
}

void Panel::Describe(ClassBuilder<Panel>& type) {
  type.Name("DailyBonusMainScript");
  type.Field("dayPanel", &Panel::dayPanel)
      .Field("days", &Panel::days)
      .Field("panelTitle", &Panel::panelTitle)
      .Field("giftPanel", &Panel::giftPanel)
      .Field("giftRoot", &Panel::giftRoot)
      .Field("closeBtn", &Panel::closeBtn)
      .Field("thanksBtn", &Panel::thanksBtn)
      .Field("getMoreBtn", &Panel::getMoreBtn)
      .Field("videoIcon", &Panel::videoIcon)
      .Field("btnText", &Panel::btnText)
      .Field("btnText1", &Panel::btnText1)
      .Field("btnText2", &Panel::btnText2)
      .Field("blockBg", &Panel::blockBg)
      .Field("itemBg", &Panel::itemBg);
  type.Field("boxPanel", &Panel::boxPanel)
      .Field("boxAnim", &Panel::boxAnim)
      .Field("boxPanelTitle", &Panel::boxPanelTitle)
      .Field("boxGiftRoot", &Panel::boxGiftRoot)
      .Field("giftItem", &Panel::giftItem)
      .Field("boxCoinText", &Panel::boxCoinText)
      .Field("boxCloseBtn", &Panel::boxCloseBtn)
      .Field("boxThanksBtn", &Panel::boxThanksBtn)
      .Field("boxGetMoreBtn", &Panel::boxGetMoreBtn)
      .Field("boxVideoIcon", &Panel::boxVideoIcon)
      .Field("boxBtnText", &Panel::boxBtnText)
      .Field("boxBtnText1", &Panel::boxBtnText1)
      .Field("boxBtnText2", &Panel::boxBtnText2);
  type.Field("panelMask", &Panel::panelMask)
      .Field("fingerHint", &Panel::fingerHint)
      .Field("successParticle", &Panel::successParticle)
      .Field("charRoot", &Panel::charRoot)
      .Field("itemIcons", &Panel::itemIcons)
      .Field("boxGiftIcons", &Panel::boxGiftIcons)
      .Field("coinNums", &Panel::coinNums)
      .Field("isLandscape", &Panel::isLandscape)
      .Property("LayerName", &Panel::LayerName, &Panel::SetLayerName)
      .Method("SetCamera", &Panel::SetCamera);
  type.Event("OnPanelOpen", &Panel::OnPanelOpen)
      .Event("OnSaveGiftClaimed", &Panel::OnSaveGiftClaimed)
      .Event("OnStartPlayGetFreeRewardVideo", &Panel::OnStartPlayGetFreeRewardVideo)
      .Event("OnVideoPlayedCallback", &Panel::OnVideoPlayedCallback)
      .Event("OnHideCharacter", &Panel::OnHideCharacter)
      .Event("DoGiftToLoot", &Panel::DoGiftToLoot)
      .Event("OnDailyPanelClose", &Panel::OnDailyPanelClose);
}

// Returns null, with no panel made and charCallback not called, when nothing is due; callers must
// be ready for that. Missing coins count as an empty list, missing box icons leave the panel's own
// in place, and a missing camera means the main one.
Ref<Panel> DailyBonusManager::Show(const std::vector<Ref<Texture>>& itemIcons,
                                   const std::optional<std::vector<Ref<Texture>>>& boxGiftIcons,
                                   const std::optional<std::vector<int>>& coins, const std::string& layerName,
                                   const Delegate<void(Ref<RectTransform>)>& charCallback,
                                   const ClaimHandler& onSaveGiftClaimed, bool isLandscape,
                                   const Action& onDailyPanelClose, const Ref<engine::Camera>& panelCamera) {
  const std::vector<int> amounts = coins.value_or(std::vector<int>());
  if (!C::IsShouldClaimed(amounts)) {
    Log::Info("daily gift NOT ready for claim !");
    return nullptr;
  }
  const auto panel =
      controls::InstantiateScreen<Panel>(isLandscape ? "DailyBonusPanel" : "DailyBonusPanel_Portrait");
  panel->isLandscape = isLandscape;
  panel->SetCamera(panelCamera ? panelCamera : engine::Camera::main());
  panel->itemIcons = itemIcons;
  if (boxGiftIcons) panel->boxGiftIcons = *boxGiftIcons;
  panel->OnDailyPanelClose = onDailyPanelClose;
  panel->OnSaveGiftClaimed = onSaveGiftClaimed;
  panel->SetLayerName(layerName);
  // Must be set before Open runs, which reads it to choose between the box and closing; the panel
  // is not opened here.
  panel->coinNums = amounts;
  charCallback(panel->charRoot);
  return panel;
}

}  // namespace playpen::DailyBonus
