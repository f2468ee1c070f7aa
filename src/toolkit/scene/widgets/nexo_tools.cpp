/*
 * Builds, converts, fades and scrolls widgets through free functions that keep no state of their
 * own. Unit conversions take their factor from the active UI root at each call, and the position
 * queries build on them. The sprite and button makers share one helper, while fades and scrolls
 * start tweens or springs that run on after the call returns.
 */
#include "toolkit/scene/widgets/nexo_tools.h"

#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"
#include "engine/widgets/touch_camera.h"
#include "engine/widgets/widget_button.h"

namespace playpen::QVNEXOTools {

using namespace engine;

namespace {

using Subject = const Ref<GameObject>&;

// Up to this many seconds, a delay counts as none and no tween is made for it.
constexpr float kShortestDelay = 0.001f;

// The factor for both directions: pixels are multiplied by it, UI units divided by it. The
// fallback of 1 therefore leaves values as they are either way. The caller's name is only for the
// log.
float UnitsPerPixel(std::string_view caller) {
  if (const auto root = GetActiveUIRoot()) return root->pixelSizeAdjustment();
  Log::Info("{}: not found UIRoot.", caller);
  return 1;
}

Ref<SpriteWidget> AddSpriteChild(Subject parent, const Ref<WidgetAtlas>& atlas, const std::string& spriteName,
                                 int depth) {
  const auto sprite = AddChildWidget<SpriteWidget>(parent);
  sprite->SetAtlas(atlas);
  sprite->SetSpriteName(spriteName);
  sprite->SetDepth(depth);
  const auto picture = sprite->GetAtlasSprite();
  // A picture with a border is drawn in slices, so that its edges keep their width when the widget
  // is resized.
  if (picture && picture->border != Vector4()) sprite->SetSpriteType(SpriteWidgetType::Sliced);
  return sprite;
}

template <class T>
std::vector<Ref<T>> AllAtAndBelow(Subject go) {
  // The true takes in switched-off objects as well. A null object gives an empty list, so callers
  // can loop without a check.
  return go ? go->GetComponentsInChildren<T>(true) : std::vector<Ref<T>>();
}

/// The way in which a view moves to show later content; zero for one that moves freely.
Vector3 Onwards(const WidgetScrollView& view) {
  // Content moves up to show what lies below, and left to show what lies to the right, hence the
  // signs. Callers multiply by this vector, which also clears the axes that must not move.
  if (view.movement == ScrollMovement::Vertical) return {0, 1, 0};
  if (view.movement == ScrollMovement::Horizontal) return {-1, 0, 0};
  return {};
}

}  // namespace

Ref<GameObject> GetActiveUIRootGameObject() {
  return GameObject::Find("UI Root");
}

Ref<WidgetRoot> GetActiveUIRoot() {
  const auto object = GetActiveUIRootGameObject();
  return object ? object->GetComponent<WidgetRoot>() : nullptr;
}

float Pixel2Nexo(float pixel) {
  // Goes through the vector form so that the scaling is written once; all three components are
  // equal, so x will do.
  return Pixel2Nexo(Vector3(pixel)).x;
}

Vector2 Pixel2Nexo(Vector2 pixel) {
  return Pixel2Nexo(Vector3(pixel, 0));
}

Vector3 Pixel2Nexo(Vector3 pixel) {
  return pixel * UnitsPerPixel("Pixel2Nexo");
}

float Nexo2Pixel(float value) {
  return Nexo2Pixel(Vector2(value)).x;
}

Vector2 Nexo2Pixel(Vector2 value) {
  return value / UnitsPerPixel("Nexo2Pixel");
}

Ref<Camera> QueryCamera(Subject object) {
  return object->GetComponentInParent<WidgetRoot>(true) ? TouchCamera::mainCamera() : Camera::main();
}

Vector3 QueryPositionInScreen(Subject object) {
  // The depth is dropped after projection, so distances between two results are flat ones on the
  // screen. Each object is projected by its own camera, so a widget can be compared with an object
  // in the world.
  return {Pixel2Nexo(Vector2(QueryCamera(object)->WorldToScreenPoint(object->transform()->position()))), 0};
}

float QueryDistanceInScreen(Subject start, Subject end) {
  return glm::distance(QueryPositionInScreen(start), QueryPositionInScreen(end));
}

Ref<SpriteWidget> AddSprite(Subject go, const Ref<Object>& atlas, const std::string& spriteName, int depth) {
  const auto sprites = WidgetAtlas::From(atlas);
  if (!sprites) return nullptr;
  const auto sprite = AddSpriteChild(go, sprites, spriteName, depth);
  sprite->SetName(spriteName);
  // Sizes the widget to its picture, so atlas and sprite name must be set by now.
  sprite->MakePixelPerfect();
  return sprite;
}

Ref<GameObject> AddButton(Subject parent, const Ref<Object>& atlas, const std::string& spriteName, int depth,
                          const Ref<Component>& onClickTarget,
                          const std::optional<std::string>& onClickMethod) {
  // Checked before anything is created, so a wrong atlas leaves no empty button behind, and
  // AddSprite below gets an atlas it accepts.
  if (!WidgetAtlas::From(atlas)) return nullptr;
  const auto object = GameObject::Create(spriteName, parent->transform());
  const auto button = object->AddComponent<WidgetButton>();
  const auto sprite = AddSprite(object, atlas, spriteName, depth);
  button->tweenTarget = sprite->gameObject();
  // The collider takes the sprite's size, so it has to come after AddSprite has fitted the sprite
  // to its picture.
  object->AddComponent<BoxCollider>()->SetSize({sprite->localSize(), 0});
  if (onClickTarget) button->handlers.push_back({onClickTarget, onClickMethod.value_or("")});
  return object;
}

Ref<SpriteWidget> CloneSprite(const Ref<SpriteWidget>& fromSprite, Subject toParent, int depth) {
  const auto clone = AddSpriteChild(toParent, fromSprite->atlas(), fromSprite->spriteName(), depth);
  clone->SetName(fromSprite->name() + "(Clone)");
  // Copies the present size instead of fitting to the picture, so a stretched sprite gives an
  // equally stretched clone.
  clone->SetDimensions(fromSprite->width(), fromSprite->height());
  return clone;
}

// Recursive, with `inactive` as a token that is handed on once. The first widget to hold it takes
// it, and otherwise only the first child receives it, so at most one fade switches `inActiveGo`
// off. If no widget on that path takes it, the object stays on.
void FadeOutChildren(Subject go, float time, bool stopAllAction, bool inactive, Subject inActiveGo) {
  if (!go || !go->activeSelf()) return;
  if (const auto widget = go->GetComponent<Widget>()) {
    if (stopAllAction) tween::Kill(widget);
    const auto fade = tween::Fade(widget, 0, time);
    if (std::exchange(inactive, false) && inActiveGo) {
      // The lambda holds its own reference, because the parameter may be gone when the fade
      // completes.
      fade->OnComplete({inActiveGo, [object = inActiveGo] { object->SetActive(false); }});
    }
  }
  for (const auto& child : go->transform()->children()) {
    // The exchange runs for each child, but only the first can get true. Passing the flag itself
    // would let every branch switch the object off.
    FadeOutChildren(child->gameObject(), time, stopAllAction, std::exchange(inactive, false), inActiveGo);
  }
}

void FadeOutChildren(Subject go, float time, bool stopAllAction, bool inactive) {
  FadeOutChildren(go, time, stopAllAction, inactive, go);
}

void FadeInChildren(Subject go, float time, bool stopAllAction, bool active) {
  // Must precede the check below, which would turn back at an object that is still off.
  if (go && active) go->SetActive(true);
  if (!go || !go->activeSelf()) return;
  if (const auto widget = go->GetComponent<Widget>()) {
    if (stopAllAction) tween::Kill(widget);
    // Starts from transparent whatever the alpha was, so a fade-out that was cut short does not
    // show through.
    widget->SetAlpha(0);
    tween::Fade(widget, 1, time);
  }
  for (const auto& child : go->transform()->children()) {
    // Passes false, so children that were switched off on purpose stay off and are skipped.
    FadeInChildren(child->gameObject(), time, stopAllAction, false);
  }
}

void TintToChildren(Subject go, Color color, float time) {
  for (const auto& widget : AllAtAndBelow<Widget>(go)) {
    // Ends every tween of the widget, a running fade included. Unlike the fades, this reaches
    // switched-off widgets too.
    tween::Kill(widget);
    tween::Tint(widget, color, time);
  }
}

void SetChildrenZOrder(Subject go, int offset) {
  // The same offset for all keeps their order among themselves: depths 2 and 5 shifted by 10
  // become 12 and 15.
  for (const auto& widget : AllAtAndBelow<Widget>(go)) widget->ShiftDepth(offset);
}

void ChangeChildrenUISpriteAtlas(Subject go, const Ref<Object>& atlas) {
  const auto sprites = WidgetAtlas::From(atlas);
  for (const auto& sprite : AllAtAndBelow<SpriteWidget>(go)) {
    // A sprite whose name is missing keeps its old atlas and picture; with an unusable atlas, all
    // do.
    if (sprites && sprites->GetSprite(sprite->spriteName())) sprite->SetAtlas(sprites);
  }
}

void ScrollViewAutoScroll(const Ref<WidgetScrollView>& view, float strength, float delay) {
  view->ResetPosition();
  if (Onwards(*view) == Vector3()) return;
  const Ref<Transform> place = view->transform();
  // The start position is captured here, after the reset and before the content is moved, as it is
  // where the glide must end.
  const Action glideBack(view, [object = view->gameObject(), start = place->localPosition(), strength] {
    SpringPanel::Begin(object, start, strength);
  });
  // Moves by the whole content, which is too far, and lets the restriction pull it back to the end
  // at once. Content 1000 high in a view of 400 goes up by 1000 and comes back to 600.
  view->MoveRelative(Onwards(*view) * view->bounds().size);
  view->RestrictWithinBounds(true);
  if (delay <= kShortestDelay) return glideBack();
  // The wait below has this transform as its target, so this also ends a wait left by an earlier
  // call, which would otherwise start its glide too soon.
  tween::Kill(place);
  tween::Sequence()->AppendInterval(delay)->SetTarget(place)->OnComplete(glideBack);
}

void MoveScrollView(const Ref<WidgetScrollView>& view, float boundSizePercent, float strength) {
  view->ResetPosition();
  const Vector2 content = view->bounds().size;
  // What does not fit into the view, and zero on an axis where everything fits, so such content
  // stays put.
  const Vector2 overflow = glm::max(content - view->panel()->viewRect().size(), Vector2());
  // With content of 1000 in a view of 400, a share of 0.5 moves 500, while 0.8 would be 800 and is
  // held to 600. In a horizontal view Onwards then makes 500 into -500.
  const Vector3 way(glm::min(overflow, content * boundSizePercent), 0);
  SpringPanel::Begin(view->gameObject(), view->transform()->localPosition() + Onwards(*view) * way, strength);
}

void Describe(StaticBuilder& type) {
  // An overloaded name has no single address, so lambdas or casts pick the overload for each entry
  // below.
  type.Static("GetActiveUIRoot", &GetActiveUIRoot)
      .Static("GetActiveUIRootGameObject", &GetActiveUIRootGameObject)
      .Static("Pixel2Nexo", [](float pixel) { return Pixel2Nexo(pixel); })
      .Static("Pixel2Nexo", [](Vector2 pixel) { return Pixel2Nexo(pixel); })
      .Static("Pixel2Nexo", [](Vector3 pixel) { return Pixel2Nexo(pixel); })
      .Static("Nexo2Pixel", [](float value) { return Nexo2Pixel(value); })
      .Static("Nexo2Pixel", [](Vector2 value) { return Nexo2Pixel(value); })
      .Static("QueryCamera", &QueryCamera)
      .Static("QueryPositionInScreen", &QueryPositionInScreen)
      .Static("QueryDistanceInScreen", &QueryDistanceInScreen)
      .Static("AddSprite", &AddSprite)
      .Static("AddButton", &AddButton)
      .Static("CloneSprite", &CloneSprite)
      .Static("FadeOutChildren", static_cast<void (*)(Subject, float, bool, bool)>(&FadeOutChildren))
      .Static("FadeOutChildren", static_cast<void (*)(Subject, float, bool, bool, Subject)>(&FadeOutChildren))
      .Static("FadeInChildren", &FadeInChildren)
      .Static("TintToChildren", &TintToChildren)
      .Static("SetChildrenZOrder", &SetChildrenZOrder)
      .Static("ChangeChildrenUISpriteAtlas", &ChangeChildrenUISpriteAtlas)
      .Static("ScrollViewAutoScroll", &ScrollViewAutoScroll)
      .Static("MoveScrollView", &MoveScrollView);
}

}  // namespace playpen::QVNEXOTools
