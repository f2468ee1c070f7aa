/*
 * Offers an item that is locked behind gold, and buys it or goes away. Popup creates the prefab
 * and hands it the locked object; SuperAwake fits it to the screen and hides it below the edge,
 * and SuperStar fills it in and slides it into view. The buttons lead to Buy or Cancel, and both
 * go through Close, which succeeds once and starts the slide out that ends in destruction.
 * m_updateStatus is true only between SuperStar and Close, and a shared count tells whether a
 * popup is up.
 */
#include "toolkit/palette/coin_popup.h"

#include <cmath>

#include "engine/device/screen.h"
#include "engine/tween/tweens.h"
#include "engine/widgets/label_widget.h"
#include "engine/widgets/sprite_widget.h"
#include "engine/widgets/texture_widget.h"
#include "shell/utils/objects.h"
#include "toolkit/palette/item_picture.h"
#include "toolkit/scene/game_shared.h"
#include "toolkit/scene/game_utils/objects.h"
#include "toolkit/scene/game_utils/screen.h"
#include "toolkit/scene/game_utils/widgets.h"

namespace playpen {

using namespace engine;

namespace {

constexpr const char* kTemplate = "Prefab/TipsPop";
constexpr const char* kBuySound = "Common:buyOk";
constexpr const char* kButtonSound = "Common:button";
/// Units by which the mask overhangs the screen, so that no edge of it shows.
constexpr float kMaskMargin = 64;
constexpr Vector2 kLandscapeDesign(GameShared::s_standardScreenWidth, GameShared::s_standardScreenHeight);

// A count and not a flag, so that several holders can overlap; IsShow is true until the last of
// them has let go.
struct Popups {
  int s_ref = 0;
};

// Switches only the collider, so the button stays visible while it takes no touches.
void EnableButton(const Ref<WidgetButton>& button, bool enabled) {
  if (button) GameUtils::EnableBehaviour<BoxCollider>(button->gameObject(), enabled);
}

void Show(const Ref<Component>& part, bool shown) {
  if (part) part->gameObject()->SetActive(shown);
}

}  // namespace

// The lock is checked first, so an item without a gold lock gives kNotLocked even while a popup is
// up. The locked object is handed over only after the component exists, which is why it is first
// read in SuperStar and not in SuperAwake.
int GoldCostTipPop::Popup(const Ref<GameObject>& go, const Ref<GameObject>& parent) {
  const auto store = go ? go->GetComponent<StoreAdapter>() : nullptr;
  if (!store || !store->IsGoldLock()) return kNotLocked;
  if (IsShow()) return kAlreadyShown;
  QVUtils::InstantiatePrefab(kTemplate, parent)->GetOrAddComponent<GoldCostTipPop>()->m_lockObject = go;
  return kOpened;
}

bool GoldCostTipPop::IsShow() {
  return Slot<Popups>().s_ref > 0;
}

// Scripts can call this too: a reference they hold makes Popup answer kAlreadyShown until it is
// released.
void GoldCostTipPop::AddRef() {
  ++Slot<Popups>().s_ref;
}

// A release too many is ignored, so the count does not fall below zero and hide a later popup from
// IsShow.
void GoldCostTipPop::ReleaseRef() {
  if (IsShow()) --Slot<Popups>().s_ref;
}

// Gives null both when the path leads nowhere and when the object there lacks the component.
template <class T>
Ref<T> GoldCostTipPop::Part(std::string_view path) const {
  const auto part = transform()->Find(path);
  return part ? part->GetComponent<T>() : nullptr;
}

void GoldCostTipPop::SuperAwake() {
  AddRef();
  m_mask = Part<Widget>("Mask");
  // Done before the panel is placed, since the way out of the screen depends on the popup's place
  // and scale.
  FitToScreen();
  m_move = Part<Transform>("Move");
  // Read before the panel is sent off the screen, because SuperStar slides it back to this point.
  m_moveOldPos = m_move->localPosition();
  const auto frame = Part<Widget>("Move/frame");
  const Vector2 size = frame ? frame->localSize() : Vector2();
  m_outPos =
      GameUtils::SetTransformOutScreen2D(m_move, size.x, size.y, AnchorType::Bottom, m_outScreenOffset, true);
  if (!m_mask) return;
  // The template's own alpha is the target of the fade in SuperStar; until then the mask is fully
  // transparent.
  m_maskAlptha = m_mask->alpha();
  m_mask->SetAlpha(0);
}

// A game may move its play area, and the popup's parent with it, to keep its floor in place on a tall screen;
// the popup still opens in the middle of the screen, and its mask still covers all of it. The template is
// laid out for the design space of the screen's orientation, 1363 x 768 or 768 x 1363, as the common popups
// are, and is shown as large as that space would be on this screen, whatever the height of the game's UI.
void GoldCostTipPop::FitToScreen() {
  const Vector3 low = GameUtils::GetBottomLeft(gameObject(), true);
  const Vector3 high = GameUtils::GetTopRight(gameObject(), true);
  // Without both corners there is nothing to measure, so the template's place, scale and mask stay
  // as they are.
  if (low == GameUtils::ErrVector3 || high == GameUtils::ErrVector3) return;
  transform()->SetLocalPosition(Vector3(Vector2(low + high) / 2.f, transform()->localPosition().z));
  const Vector2 pixels = Screen::size();
  const Vector2 design =
      pixels.x >= pixels.y ? kLandscapeDesign : Vector2(kLandscapeDesign.y, kLandscapeDesign.x);
  // The smaller ratio makes the design fit both ways, and the last factor turns pixels into units.
  // A screen of 2726 x 1152 pixels gives the ratios 2 and 1.5, so 1.5 counts; if it spans 1363
  // units, the scale is 1.5 * 1363 / 2726 = 0.75.
  const float scale =
      std::min(pixels.x / design.x, pixels.y / design.y) * std::abs(high.x - low.x) / pixels.x;
  // Refuses zero, infinity and NaN, which a screen size of zero would lead to.
  if (std::isnormal(scale)) transform()->SetLocalScale(Vector3(scale, scale, 1));
  if (!m_mask) return;
  // Measured after the popup has its new scale, because the mask lies beneath it and is scaled
  // with it.
  const Vector2 screen = glm::abs(Vector2(GameUtils::GetTopRight(m_mask->gameObject(), true) -
                                          GameUtils::GetBottomLeft(m_mask->gameObject(), true)));
  // The mask only ever grows from its template size, and rounding up keeps the whole-number size
  // from falling short of the screen.
  const Vector2 cover = glm::max(m_mask->localSize(), screen + kMaskMargin);
  m_mask->SetDimensions(static_cast<int>(std::ceil(cover.x)), static_cast<int>(std::ceil(cover.y)));
}

void GoldCostTipPop::SuperStar() {
  m_adapter = m_lockObject ? m_lockObject->GetComponent<StoreAdapter>() : nullptr;
  // Without a store entry there is no price or picture to offer, so the popup goes at once,
  // without sliding in.
  if (!m_adapter || !m_adapter->m_template) return Destroy(gameObject());
  if (const auto price = Part<LabelWidget>("Move/CoinEnough/coin/Num")) {
    price->SetText(std::to_string(m_adapter->m_template->GoldCosted));
  }
  // Before anything that reads the scripts' data, so that an error there still leaves a way out.
  ConnectButtons();
  // Has to be set before RefreshOffer below, which does nothing while it is false, just as Close
  // does.
  m_updateStatus = true;
  tween::LocalMove(m_move, m_moveOldPos, m_enterTime)->SetEase(m_easeEnter);
  tween::Fade(m_mask, m_maskAlptha, m_enterTime);
  ShowPicture();
  RefreshOffer();
}

void GoldCostTipPop::ShowPicture() {
  // The lock may sit on a different object from the picture, so the adapter's main object is
  // preferred when it has one.
  const Ref<GameObject> source = m_adapter->m_mainObject ? m_adapter->m_mainObject : m_lockObject;
  const auto sourceSprite = source->GetComponent<SpriteWidget>();
  const auto sourceTexture = source->GetComponent<TextureWidget>();
  const auto sprite = Part<SpriteWidget>("Move/sprite");
  const auto texture = Part<TextureWidget>("Move/texture");
  Show(sprite, static_cast<bool>(sourceSprite));
  // A sprite wins over a texture. When the source has neither, the texture widget is shown with no
  // texture.
  Show(texture, !sourceSprite);
  if (sourceSprite) {
    sprite->SetAtlas(sourceSprite->atlas());
    sprite->SetSpriteName(sourceSprite->spriteName());
  } else {
    texture->SetMainTexture(sourceTexture ? sourceTexture->mainTexture() : nullptr);
  }
  const Ref<Widget> shown = sourceSprite ? Ref<Widget>(sprite) : Ref<Widget>(texture);
  SizeItemPicture(*shown, PairOrZero(m_adapter->m_template->IconScale), Part<Widget>("Move/limit"));
}

// Each of the two panels has its own cancel button, and both run Cancel. All the handlers are
// attached here, whichever panel RefreshOffer then shows.
void GoldCostTipPop::ConnectButtons() {
  m_buy = Part<WidgetButton>("Move/CoinEnough/button_buy");
  m_cancelBuy = Part<WidgetButton>("Move/CoinEnough/button_cancel");
  m_cancel = Part<WidgetButton>("Move/CoinNotEnough/button_cancel");
  m_buy->onClick.Add(this, &GoldCostTipPop::Buy);
  m_cancelBuy->onClick.Add(this, &GoldCostTipPop::Cancel);
  m_cancel->onClick.Add(this, &GoldCostTipPop::Cancel);
}

void GoldCostTipPop::RefreshOffer() {
  // Keeps a late refresh from switching on again the buttons that Close has switched off.
  if (!m_updateStatus || !m_adapter) return;
  const bool enough = m_adapter->CanGoldBuy();
  Show(Part<Transform>("Move/CoinEnough"), enough);
  Show(Part<Transform>("Move/CoinNotEnough"), !enough);
  EnableButton(m_buy, enough);
  EnableButton(m_cancelBuy, enough);
  EnableButton(m_cancel, !enough);
}

void GoldCostTipPop::Buy() {
  // Closing comes first, so a second click during the slide out finds the popup closed and cannot
  // buy again.
  if (!Close()) return;
  PlaySound(kBuySound);
  PlaySound(kButtonSound);
  // The lock is checked once more, as the item may have been unlocked since the popup opened.
  if (m_adapter && m_adapter->IsGoldLock()) m_adapter->GoldBuy();
}

void GoldCostTipPop::Cancel() {
  if (Close()) PlaySound(kButtonSound);
}

bool GoldCostTipPop::Close() {
  // Reads and clears the flag in one step, so only the first caller goes on and the slide out
  // starts once.
  if (!std::exchange(m_updateStatus, false)) return false;
  EnableTouch(false);
  MoveOutAndDestory();
  return true;
}

void GoldCostTipPop::EnableTouch(bool enabled) {
  for (const auto& button : {m_buy, m_cancelBuy, m_cancel}) EnableButton(button, enabled);
}

void GoldCostTipPop::MoveOutAndDestory() {
  // The slide in may still be running, and would otherwise pull the panel and the mask against the
  // new tweens.
  tween::Kill(m_move);
  tween::Kill(m_mask);
  // The end of the panel's slide destroys the whole popup; the mask's fade takes the same time, so
  // it is not cut off early.
  tween::LocalMove(m_move, m_outPos, m_outTime)->SetEase(m_easeOut)->OnComplete({this, [this] {
                                                                                   Destroy(gameObject());
                                                                                 }});
  tween::Fade(m_mask, 0, m_outTime);
}

void GoldCostTipPop::Describe(ClassBuilder<GoldCostTipPop>& type) {
  using Self = GoldCostTipPop;
  type.Event("OnPlaySound", &Self::OnPlaySound)
      .Field("m_lockObject", &Self::m_lockObject)
      .Field("m_adapter", &Self::m_adapter)
      .Field("m_templateString", &Self::m_templateString)
      .Field("m_outScreenOffset", &Self::m_outScreenOffset)
      .Field("m_easeEnter", &Self::m_easeEnter)
      .Field("m_enterTime", &Self::m_enterTime)
      .Field("m_easeOut", &Self::m_easeOut)
      .Field("m_outTime", &Self::m_outTime)
      .Static("Popup", &Self::Popup)
      .Static("IsShow", &Self::IsShow)
      .Static("AddRef", &Self::AddRef)
      .Static("ReleaseRef", &Self::ReleaseRef);
}

}  // namespace playpen
