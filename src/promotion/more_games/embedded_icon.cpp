/*
 * Turns a picture into a more-games entry that shows a promoted app's icon, changes it from time
 * to time and opens the more-games dialog at a tap. MoreGameIcon holds the shared timing, tap
 * lock, parental gate and reports; EmbededMoreGameScript adds drawing and input for canvases,
 * NEXOEmbededMoreGameScript for widgets. A tap runs from the subclass's listener through TakeTap,
 * past the gate if that is enabled, to OnMoreGameClicked. PromoteManager supplies the icons, and
 * without it the picture stays as it is.
 */
#include "promotion/more_games/embedded_icon.h"

#include "engine/asset/resources.h"
#include "engine/canvas/rounded_corners.h"
#include "foundation/constants.h"
#include "foundation/extensions_graphics.h"
#include "foundation/i18n.h"
#include "promotion/promote_manager.h"
#include "screens/popups/parent_control.h"
#include "shell/bridge/ads.h"
#include "shell/ui/event_trigger_listener.h"
#include "toolkit/scene/widgets/nexo_event_delegate.h"

namespace playpen {
namespace {

// Counted in frames, so the real time follows the frame rate: at 60 frames a second, taps unlock
// once a second and icons change every ten.
constexpr int kFramesPerTap = 60;
constexpr int kFramesPerIcon = 600;

constexpr char kAdMark[] = "ad";
constexpr float kAdMarkRadius = 15;
constexpr char kOpenLogPrefix[] = "MoreGame Internal open: ";

// Any type other than the main entry is reported under the second name.
const char* ReportName(MoreGameType type) {
  return type == MoreGameType::moregame_butt_main_entry ? G::AD_SHOW_TYPE_MOREGAME_BUTTON_MAIN_ENTRY
                                                        : G::AD_SHOW_TYPE_MOREGAME_BUTTON_GAME_OWN;
}

// A part without a RectTransform counts as not on the screen. Outside an overlay, the main camera
// stands in when the caller gives none.
bool IsWhollyOnScreen(const Component& part, const Ref<engine::Camera>& camera) {
  const auto rectangle = part.GetComponent<RectTransform>();
  if (!rectangle) return false;
  // No camera sees an overlay, whose world units are screen pixels already.
  const auto canvas = part.GetComponentInParent<Canvas>();
  if (canvas && !canvas->eventCamera()) return Extensions::IsFullyVisibleFrom(rectangle, nullptr);
  return Extensions::IsFullyVisibleFrom(rectangle, camera ? camera : engine::Camera::main());
}

template <class T>
std::vector<Ref<T>> AllWhollyOnScreen(const Ref<engine::Camera>& camera) {
  std::vector<Ref<T>> found = engine::FindObjectsOfType<T>();
  std::erase_if(found, [&](const Ref<T>& part) { return !IsWhollyOnScreen(*part, camera); });
  return found;
}

}  // namespace

void MoreGameIcon::Update() {
  // The frame count is shared and does not start at the tap, so the wait varies: a tap at frame
  // 119 is unlocked at 120, one at frame 121 only at 180. For the same reason all icons change in
  // the same frame.
  if (Time::frameCount() % kFramesPerTap == 0) isClickable = true;
  if (Time::frameCount() % kFramesPerIcon == 0) SetGameIcon();
}

void MoreGameIcon::ReportShow() const {
  QVUtils::ReportMoreGameShow(ReportName(MoreGameType));
}

void MoreGameIcon::TakeTap(const Ref<engine::AudioClip>& sound) {
  // Reads and clears the lock in one step; further taps are dropped until Update sets it again.
  if (!std::exchange(isClickable, false)) return;
  gameObject()->GetOrAddComponent<engine::AudioSource>()->PlayOneShot(
      sound ? sound : engine::Resources::Load<engine::AudioClip>("button"));
  if (!Settings()->IsParentControlEnable) {
    OnMoreGameClicked();
    return;
  }
  // The gate's answer comes through this callback. If it is not passed, no dialog opens and no
  // click is reported.
  const auto onValidated = [this](bool passed) {
    if (passed) OnMoreGameClicked();
  };
  ParentControlManager::Show(controls::IsScreenLandscape(), {this, onValidated}, CanvasForGate(), nullptr);
}

void MoreGameIcon::OnMoreGameClicked() const {
  QVUtils::ShowMoreGameDialog("", "");
  const auto client = PromoteManager::Instance();
  // The dialog opens in any case, but the click is reported only once the entry data is ready.
  if (client && client->IsEntryDataReady()) QVUtils::ReportMoreGameClick(ReportName(MoreGameType));
}

void MoreGameIcon::Describe(ClassBuilder<MoreGameIcon>& type) {
  type.Field("MoreGameType", &MoreGameIcon::MoreGameType, kSaved);
}

std::vector<Ref<EmbededMoreGameScript>> EmbededMoreGameScript::GetAllVisibleScripts(
    const Ref<engine::Camera>& camera) {
  auto icons = AllWhollyOnScreen<EmbededMoreGameScript>(camera);
  // Icons marked isEmbedded are left out even when they are wholly on the screen, so an empty
  // result does not mean that no icon is visible.
  std::erase_if(icons, [](const auto& icon) { return icon->isEmbedded; });
  return icons;
}

std::vector<Ref<MoreGameBigButton>> EmbededMoreGameScript::GetAllVisibleBigMoreGame(
    const Ref<engine::Camera>& camera) {
  return AllWhollyOnScreen<MoreGameBigButton>(camera);
}

void EmbededMoreGameScript::Start() {
  // The image must be settled first: SetGameIcon returns at once without it, and SetCornerMark
  // measures it.
  _rawImage = GetComponent<WebImage>();
  if (!_rawImage) _rawImage = ReplacePlainImage();
  SetGameIcon();
  ReportShow();
  ListenForTaps();
  if (IsShowAdCornerMark) SetCornerMark(kAdMark, kAdMarkRadius);
}

Ref<WebImage> EmbededMoreGameScript::ReplacePlainImage() const {
  const auto plain = GetComponent<RawImage>();
  const Ref<Texture> picture = plain ? plain->texture() : nullptr;
  // The texture is read before its component goes. Destroying at once, not later, keeps the old
  // and the new image from standing on the object together.
  engine::DestroyImmediate(plain);
  const auto image = gameObject()->AddComponent<WebImage>();
  image->SetTexture(picture);
  image->SetRadius(0);
  return image;
}

void EmbededMoreGameScript::ListenForTaps() {
  const auto listener = EventTriggerListener::Get(gameObject());
  // A drag marks the touch, and the release that ends it clears the mark without counting as a
  // tap. Dragging across the icon therefore opens nothing.
  listener->OnBeginDragging.Add(this, [this](const auto&...) { isDragged = true; });
  listener->OnUp.Add(this, [this](const auto&...) {
    if (!std::exchange(isDragged, false)) TakeTap();
  });
}

void EmbededMoreGameScript::SetGameIcon() {
  const auto client = PromoteManager::Instance();
  if (!_rawImage || !client) return;
  const Ref<DisplayModel> model = client->GetRandomIcon(true);
  // The empty address also keeps an earlier download from covering the picture when it comes.
  client->ShowPicture(*_rawImage, model->icon ? "" : model->iconUrl, ServerPictures::Shown::AsIcon);
  // A ready icon goes on after ShowPicture, so that it is the last thing put on the picture.
  if (model->icon) _rawImage->SetTexture(model->icon);
  // The default icon fills in only when there is no texture at all, for instance while the first
  // download is still under way.
  if (!_rawImage->texture()) _rawImage->SetTexture(client->defaultIcon());

  if (IsShowAdCornerMark && model->markType == kAdMark) SetCornerMark(kAdMark, kAdMarkRadius);
  gameObject()->GetOrAddComponent<engine::RoundedCorners>()->SetRadius(model->roundAngle);

  // A model without a link leaves mCurrentUrl at the last link there was.
  if (model->link.empty()) {
    PromoteManager::Log("MoreGame Internal open default: " + mCurrentUrl);
  } else {
    PromoteManager::Log(kOpenLogPrefix + model->link);
    mCurrentUrl = model->link;
  }
}

void EmbededMoreGameScript::SetCornerMark(const std::string& markType, float roundAngle) {
  // The resource name joins type and language: "ad" loads "adcn" in Chinese and "ad" otherwise.
  const auto picture = engine::Resources::Load<engine::Texture2D>(markType + (I18N::isChinese() ? "cn" : ""));
  if (!picture) {
    PromoteManager::LogError("No find ad conrner mark resource!");
    return;
  }
  // The mark is made once and then reused, as SetGameIcon can come here at every change of icon.
  if (!mMarker) mMarker = GameObject::Create("AdCornerMark", transform())->AddComponent<RawImage>();
  mMarker->SetTexture(picture);

  const Rect icon = _rawImage->rectTransform()->rect();
  const Ref<RectTransform> mark = mMarker->rectTransform();
  // With the pivot in the mark's own corner, the position set below lines that corner up with the
  // minimum corner of the icon's rectangle.
  mark->SetPivot({0, 0});
  // One factor scales both sides, so the proportions hold. For an icon 200 wide, a CornerSizeScale
  // of 0.5 and a picture of 80 by 40, it is 200 * 0.5 / 80 = 1.25, which gives 100 by 50.
  mark->SetSizeDelta(picture->size() * (icon.width * CornerSizeScale / picture->width()));
  mark->SetLocalPosition({icon.min(), 0});
  mark->gameObject()->GetOrAddComponent<engine::IndependentRoundedCorners>()->SetRadii({0, 0, 0, roundAngle});
}

Ref<Canvas> EmbededMoreGameScript::CanvasForGate() {
  // Prefers a canvas on the root object, so that the gate is not tied to a nested one; failing
  // that, the nearest canvas serves.
  const auto outermost = transform()->root()->GetComponent<Canvas>();
  return outermost ? outermost : GetComponentInParent<Canvas>();
}

void EmbededMoreGameScript::Describe(ClassBuilder<EmbededMoreGameScript>& type) {
  type.Field("isEmbedded", &EmbededMoreGameScript::isEmbedded, kSaved)
      .Field("IsShowAdCornerMark", &EmbededMoreGameScript::IsShowAdCornerMark, kSaved)
      .Field("CornerSizeScale", &EmbededMoreGameScript::CornerSizeScale, kSaved);
}

void NEXOEmbededMoreGameScript::Awake() {
  // Done in Awake, ahead of Start, which asks PromoteManager for the first icon.
  QVUtils::InitPromote();
}

void NEXOEmbededMoreGameScript::Start() {
  SetGameIcon();
  ReportShow();
  const Ref<Transform> parent = transform()->parent();
  // The parent can take the taps in the icon's place, and then it also gets the collider. An icon
  // without a parent falls back on itself.
  const Ref<GameObject> target = mAddDragToParent && parent ? parent->gameObject() : gameObject();
  const auto touches = target->AddComponent<NEXOEventDelegate>();
  touches->OnSingleClick.Add(this, [this](const auto&) { TakeTap(mClickedClip); });
  engine::AddWidgetCollider(target);
}

void NEXOEmbededMoreGameScript::SetGameIcon() {
  const auto client = PromoteManager::Instance();
  const auto widget = GetComponent<engine::TextureWidget>();
  if (!widget || !client) return;
  // Unlike the canvas version, this one shows only a texture the model already holds and never
  // downloads from iconUrl.
  const Ref<DisplayModel> model = client->GetRandomIcon(false);
  widget->SetMainTexture(model->icon);
  if (model->link.empty()) return;
  Log::Info(kOpenLogPrefix + model->link);
  mCurrentUrl = model->link;
}

Ref<Canvas> NEXOEmbededMoreGameScript::CanvasForGate() {
  // A game of widgets may have no canvas at all, or only one behind them.
  if (!m_gateCanvas) m_gateCanvas = Instantiate(engine::Resources::Load<GameObject>("moregame/Overlay"));
  return m_gateCanvas->GetComponent<Canvas>();
}

void NEXOEmbededMoreGameScript::Describe(ClassBuilder<NEXOEmbededMoreGameScript>& type) {
  type.Field("mAddDragToParent", &NEXOEmbededMoreGameScript::mAddDragToParent, kSaved)
      .Field("mClickedClip", &NEXOEmbededMoreGameScript::mClickedClip, kSaved);
}

}  // namespace playpen
