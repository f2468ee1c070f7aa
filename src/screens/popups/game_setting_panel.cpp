/*
 * Builds a settings menu from whichever items its template holds and runs the action of the item
 * that is tapped. `GameSettingManager::Show` works out the template's name from the values given,
 * creates the panel and hands it the addresses and callbacks. `Awake` matches the body's children
 * against the table `kItems`, which ties a child's name to a member, a caption and a handler. Each
 * tap on such an item goes through `DOBtnCommonThings` before its own handler, which uses the
 * values that `Show` stored.
 */
#include "screens/popups/game_setting_panel.h"

#include "content/catalogue/summary_model.h"
#include "engine/asset/resources.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/text.h"
#include "foundation/i18n.h"
#include "foundation/server_settings.h"
#include "screens/popups/redeem_code.h"
#include "shell/bridge/phone_requests.h"
#include "shell/qv_sound_2d.h"

namespace playpen {
namespace {

using Panel = GameSettingPanelScript;

// Children of the root.
constexpr int kBodyChild = 1;
constexpr int kMaskChild = 2;
// Children of an item.
constexpr int kFollowIconChild = 0;
constexpr int kCaptionChild = 1;
constexpr int kMusicIconChild = 2;

constexpr Color kCaptionColor{0.176f, 0.176f, 0.176f};

Ref<Image> IconOf(const Ref<Image>& item, int child) {
  return item->transform()->GetChild(child)->GetComponent<Image>();
}

bool IsSilenced() {
  return engine::AudioListener::volume() == 0;
}

}  // namespace

// One row of the menu table. The member pointers let a single loop fill any button field and call
// any handler, so a new item needs a row, a field and a handler, but no new branch in
// `AdoptChild`.
struct GameSettingPanelScript::Item {
  const char* name;
  Ref<Image> Panel::*field;
  const char* captionKey;
  void (Panel::*action)();
  bool closesPanel = false;
};

// The names must equal those of the template's children exactly, as they are compared as text. The
// rows marked `true` close this panel before their action opens something else.
const Panel::Item GameSettingPanelScript::kItems[] = {
    {"home", &Panel::homeBtn, "HOME_NAME", &Panel::OnClickHome},
    {"music", &Panel::musicBtn, "MUSIC_NAME", &Panel::OnClickMusic},
    {"follow", &Panel::followBtn, "FOLLOW_US", &Panel::OnClickFollow},
    {"contactus", &Panel::contactBtn, "CONTACT_US", &Panel::OnClickContact},
    {"rateus", &Panel::rateUsBtn, "RATE_US", &Panel::OnClickRate},
    {"redeemcode", &Panel::redeemBtn, "REDEEM_CODE", &Panel::OnClickRedeem, true},
    {"forparents", &Panel::forparentsBtn, "FOR_PARENTS", &Panel::OnClickForParents},
    {"userterms", &Panel::usertermsBtn, "TERMS_USE", &Panel::OnClickUserTerms},
    {"privacy", &Panel::privacyBtn, "PRIVACY_POLICE", &Panel::OnClickPrivacy},
    {"show", &Panel::showBtn, "SHOW_NAME", &Panel::OnClickShow, true},
};

void GameSettingPanelScript::Awake() {
  // The root needs at least three children, since the body and the mask are taken by position.
  container = RectTransform::Of(transform()->GetChild(kBodyChild)->gameObject());
  maskLayer = RectTransform::Of(transform()->GetChild(kMaskChild)->gameObject());
  gameObject()->GetOrAddComponent<engine::AudioSource>();
  if (titleText) controls::ShowWords(titleText, "SETTINGS");
  for (const Ref<Transform>& child : container->children()) AdoptChild(child);
  // Must follow the loop above, because the button members are null until their children have been
  // adopted.
  DecorateItems();
}

void GameSettingPanelScript::AdoptChild(const Ref<Transform>& child) {
  // The caption is the second child, so a child with fewer than two of its own has none.
  const Ref<Text> caption =
      child->childCount() > kCaptionChild ? child->GetChild(kCaptionChild)->GetComponent<Text>() : nullptr;
  if (caption) {
    caption->SetFont(I18N::Font(true));
    caption->SetColor(kCaptionColor);
  }
  // The close button is not in the table: it plays its own sound, and its tap is not reported
  // through `OnClickedBtn`.
  if (child->name() == "closeBtn") {
    closeBtn = child->GetComponent<Graphic>();
    controls::SetPressClick(closeBtn, {this, &Panel::OnClickCloseBtn});
  }
  for (const Item& item : kItems) {
    if (child->name() != item.name) continue;
    this->*item.field = child->GetComponent<Image>();
    // Relies on the caption found above, so a child named in the table must have a `Text` as its
    // second child.
    caption->SetText(I18N::Get(item.captionKey));
    RegisterEvent(item);
  }
}

void GameSettingPanelScript::DecorateItems() {
  if (musicBtn) {
    musicIcon = IconOf(musicBtn, kMusicIconChild);
    mMusicOn = engine::Resources::Load<Sprite>("imgs/music_on");
    mMusicOff = engine::Resources::Load<Sprite>("imgs/music_off");
    // Needs the icon and both sprites, so it comes after they are set.
    SetMusicIcon();
  }
  if (followBtn) {
    followIcon = IconOf(followBtn, kFollowIconChild);
    followIcon->SetSprite(
        engine::Resources::Load<Sprite>(I18N::isChinese() ? "imgs/tik_tok" : "imgs/facebook"));
  }
  const Ref<SummaryModel> summary = SummaryModel::Instance();
  // The item is hidden only if a summary exists and disables it; with no summary it stays visible.
  if (redeemBtn && summary && summary->DisabledThisInReview("redeemcode"))
    controls::SetShown(redeemBtn, false);
}

void GameSettingPanelScript::RegisterEvent(const Item& item) {
  const Ref<Image> button = this->*item.field;
  // `item` can be held by reference because it is a row of the static table, which outlives every
  // panel. The shared steps run first, so for "redeemcode" this panel is told to close before the
  // other one is shown.
  const auto onClick = [this, button, &item] {
    DOBtnCommonThings(button, item.closesPanel);
    (this->*item.action)();
  };
  controls::SetPressClick(button, {this, onClick});
}

void GameSettingPanelScript::Show(const Ref<Canvas>& renderCanvas, const Address& appId,
                                  const Address& followUrl, const Address& contactUrl, const Address& rateUrl,
                                  const Address& forparentsUrl, const Address& usertermsUrl,
                                  const Address& privacyUrl, const Action& onClickHome,
                                  const Delegate<void(int)>& onRedeemUsed, const Ref<Transform>& tran) {
  mRenderCanvas = renderCanvas;
  // A missing address is stored as an empty string, so the handlers needn't tell the two apart.
  mAppId = appId.value_or("");
  mFollowUrl = followUrl.value_or("");
  mContactUrl = contactUrl.value_or("");
  mRateUsUrl = rateUrl.value_or("");
  mForParentsUrl = forparentsUrl.value_or("");
  mUserTermsUrl = usertermsUrl.value_or("");
  mPrivacyUrl = privacyUrl.value_or("");
  mOnClickHome = onClickHome;
  mOnRedeemUsed = onRedeemUsed;
  OpenFrom(tran);
}

void GameSettingPanelScript::SetMusicIcon() {
  // The icon is read from the listener's volume rather than from a flag of its own, so a new panel
  // shows the state left by an earlier one.
  musicIcon->SetSprite(IsSilenced() ? mMusicOff : mMusicOn);
}

void GameSettingPanelScript::DOBtnCommonThings(const Ref<Image>& btn, bool isClose) {
  OnClickedBtn(btn->name());
  // Those of its transform go on: they are the next tap's press, and that tap would be lost.
  tween::Kill(btn);
  PlaySound("button");
  if (isClose) Close();
}

void GameSettingPanelScript::OnClickMusic() {
  // Any volume other than 0 counts as on. From 1, a tap gives 0 and the "off" icon, and the next
  // tap gives 1 again. A volume of 0.5 also goes to 0, but comes back as 1.
  const bool mute = !IsSilenced();
  engine::AudioListener::SetVolume(mute ? 0 : 1);
  // Keeps the other sound path in step with the listener's volume.
  QVSound2D::SetMute(mute);
  SetMusicIcon();
}

void GameSettingPanelScript::OnClickFollow() {
  QVUtils::OpenURL(mFollowUrl, false);
}

void GameSettingPanelScript::OnClickContact() {
  QVUtils::SendEMail(mContactUrl);
}

void GameSettingPanelScript::OnClickRate() {
  QVUtils::PromptForRating("", "", mRateUsUrl, false);
}

void GameSettingPanelScript::OnClickRedeem() {
  // Uses the canvas and callback stored by `Show`, so the new panel appears on the same canvas as
  // this one.
  RedeemCodeManager::Show(controls::IsScreenLandscape(), mOnRedeemUsed, mRenderCanvas, nullptr);
}

void GameSettingPanelScript::OnClickForParents() {
  QVUtils::OpenURL(mForParentsUrl, true);
}

void GameSettingPanelScript::OnClickUserTerms() {
  QVUtils::OpenURL(mUserTermsUrl, true);
}

void GameSettingPanelScript::OnClickPrivacy() {
  QVUtils::OpenURL(mPrivacyUrl, true);
}

void GameSettingPanelScript::OnClickShow() {
  QVUtils::ShowAwardDialog(mAppId, Servers().awardPage);
}

void GameSettingPanelScript::OnClickCloseBtn() {
  PlaySound("close");
  Close();
}

void GameSettingPanelScript::Describe(ClassBuilder<GameSettingPanelScript>& type) {
  // The button and icon members are filled by `Awake` from the children's names; `titleText` is
  // the one field here marked `kSaved`.
  type.Field("homeBtn", &Panel::homeBtn, kScript)
      .Field("musicBtn", &Panel::musicBtn, kScript)
      .Field("musicIcon", &Panel::musicIcon, kScript)
      .Field("followBtn", &Panel::followBtn, kScript)
      .Field("followIcon", &Panel::followIcon, kScript)
      .Field("contactBtn", &Panel::contactBtn, kScript)
      .Field("rateUsBtn", &Panel::rateUsBtn, kScript)
      .Field("redeemBtn", &Panel::redeemBtn, kScript)
      .Field("forparentsBtn", &Panel::forparentsBtn, kScript)
      .Field("usertermsBtn", &Panel::usertermsBtn, kScript)
      .Field("privacyBtn", &Panel::privacyBtn, kScript)
      .Field("showBtn", &Panel::showBtn, kScript)
      .Field("titleText", &Panel::titleText, kSaved)
      .Event("OnClickedBtn", &Panel::OnClickedBtn)
      .Method("Show", &Panel::Show);
}

Ref<GameSettingPanelScript> GameSettingManager::Show(const Address& privacyUrl, const Address& userTermsUrl,
                                                     const Address& forparentsUrl, const Action& onClickHome,
                                                     const Delegate<void(int)>& onRedeemUsed,
                                                     const Ref<Canvas>& renderCanvas, const Address& appId,
                                                     const Address& rateUrl, const Address& followUrl,
                                                     const Address& contactUrl) {
  // A missing text and an empty one both count as absent.
  const auto flag = [](const Address& address) { return address && !address->empty() ? "1" : "0"; };
  const bool isLandscape = controls::IsScreenLandscape();
  // With a home handler, a rate address, no app id, no follow address and a portrait screen, the
  // name is "settingpanel_home1_store0_show0_rate1_follow0_p". The store digit is fixed at 0. The
  // contact, parents, terms and privacy addresses don't affect the name, so leaving one out
  // doesn't remove its item.
  const std::string name = text::Fill(
      PREFAB_FORMAT,
      {onClickHome ? "1" : "0", "0", flag(appId), flag(rateUrl), flag(followUrl), isLandscape ? "l" : "p"});
  const Ref<Canvas> canvas = CanvasForPanel(renderCanvas);
  const auto panel = CreatePanel<Panel>(name, isLandscape, canvas);
  // The order of the addresses differs from this function's own parameters. They share one type,
  // so the compiler would not notice two that were swapped.
  panel->Show(canvas, appId, followUrl, contactUrl, rateUrl, forparentsUrl, userTermsUrl, privacyUrl,
              onClickHome, onRedeemUsed, nullptr);
  return panel;
}

}  // namespace playpen
