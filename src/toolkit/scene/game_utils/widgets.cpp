/*
 * Looks up components on a game object and reads or changes a widget's size, panel, depth, alpha,
 * sprite, collider or spring. Most functions go through `PartOf`, which turns a null object into a
 * null component, so that one test covers both. The `ChangeUIPanel` overloads all end in the one
 * that takes two components. `DescribeWidgets` registers the functions by name on a builder.
 */
#include "toolkit/scene/game_utils/widgets.h"

#include <algorithm>

#include "engine/asset/resources.h"
#include "engine/physics/collider_2d.h"
#include "engine/tween/tweens.h"
#include "engine/widgets/sprite_widget.h"
#include "engine/widgets/texture_widget.h"

namespace playpen::GameUtils {

using namespace engine;

namespace {

using Subject = const Ref<GameObject>&;

template <class T>
Ref<T> PartOf(Subject object) {
  return object ? object->GetComponent<T>() : nullptr;
}

Ref<Widget> PictureOf(Subject object) {
  if (const auto texture = PartOf<TextureWidget>(object)) return texture;
  return PartOf<SpriteWidget>(object);
}

Vector2 ZerosAsOnes(Vector2 value) {
  return {value.x == 0 ? 1 : value.x, value.y == 0 ? 1 : value.y};
}

/// A flat scale counts as 1; a flat widget stays flat.
Vector2 ShownSize(const Widget& widget) {
  return widget.localSize() * ZerosAsOnes(widget.transform()->localScale());
}

// All tests come before the first setter, so a failed call leaves both the atlas and the sprite
// name as they were.
bool ShowSprite(SpriteWidget& sprite, const Ref<WidgetAtlas>& atlas, const std::string& name) {
  if (name.empty() || !atlas || !atlas->GetSprite(name)) return false;
  sprite.SetAtlas(atlas);
  sprite.SetSpriteName(name);
  return true;
}

// Naming both types selects one `ChangeUIPanel` overload and gives it an address of its own, which
// the overloaded name alone cannot supply to `Static`.
template <class From, class To>
Ref<Widget> ChangePanelOf(Ref<From> from, Ref<To> to, bool child) {
  return ChangeUIPanel(from, to, child);
}

}  // namespace

Vector3 GetWidgetPerSize2D(Subject object, float x, float y, bool mulScale) {
  const auto widget = PartOf<Widget>(object);
  if (!widget) return kNoWidget;
  // The z of 1 takes part in the scaling below: a 100 by 50 widget halved is (50, 25, 1), and at a
  // local scale of (2, 2, 3) it becomes (100, 50, 3).
  const Vector3 size(widget->localSize() * Vector2(x, y), 1);
  return mulScale ? size * object->transform()->localScale() : size;
}

Vector3 GetWidgetSize2D(Subject object, bool mulScale) {
  return GetWidgetPerSize2D(object, 1, 1, mulScale);
}

Vector3 GetWidgetHalfSize2D(Subject object, bool mulScale) {
  return GetWidgetPerSize2D(object, 0.5f, 0.5f, mulScale);
}

Vector3 GetBoxColliderSize(Subject object, bool mulScale, bool is2D) {
  Vector3 size;
  // Only the collider kind that `is2D` asks for counts, so an object that carries just the other
  // kind yields zero. The flat one gets a z of 0, which scaling keeps at 0.
  if (const auto flat = PartOf<BoxCollider2D>(object); flat && is2D) size = {flat->size(), 0};
  if (const auto box = PartOf<BoxCollider>(object); box && !is2D) size = box->size();
  return object && mulScale ? size * object->transform()->localScale() : size;
}

Vector3 Widget2Scale(Subject obj1, Subject obj2) {
  const auto first = PartOf<Widget>(obj1);
  const auto second = PartOf<Widget>(obj2);
  return first && second ? Vector3(ShownSize(*first) / ShownSize(*second), 1) : kNoWidget;
}

Vector4 Widget2Scale(Subject obj1, Vector3 size) {
  // Tested here because the division below would turn `kNoWidget` into a ratio of 0 with a z of 1,
  // which looks like a real answer.
  if (!PartOf<Widget>(obj1)) return {kNoWidget, 0};
  // Unlike the other overload, this one applies the local scale as it is, so a flat scale gives a
  // ratio of 0. A scaled size of 200 by 100 over (50, 50) gives (4, 2, 1, 0).
  return {Vector2(GetWidgetSize2D(obj1, true)) / Vector2(size), 1, 0};
}

Ref<Widget> ChangeUIPanel(const Ref<Widget>& widget, const Ref<WidgetPanel>& panel, bool child) {
  if (!widget || !panel) return nullptr;
  widget->SetPanel(panel);
  if (child) {
    // Picks the overload that takes an object, which looks up the widget and comes back here. An
    // object without one ends the descent, so widgets further below it keep their panel.
    for (const auto& below : widget->transform()->children()) ChangeUIPanel(below->gameObject(), panel, true);
  }
  return widget;
}

Ref<Widget> ChangeUIPanel(Subject object, const Ref<WidgetPanel>& panel, bool) {
  return ChangeUIPanel(PartOf<Widget>(object), panel, true);
}

Ref<Widget> ChangeUIPanel(const Ref<Widget>& widget, Subject panelObject, bool) {
  return ChangeUIPanel(widget, PartOf<WidgetPanel>(panelObject), true);
}

Ref<Widget> ChangeUIPanel(Subject object, Subject panelObject, bool) {
  return ChangeUIPanel(PartOf<Widget>(object), PartOf<WidgetPanel>(panelObject), true);
}

bool SetDepth(Subject object, int depth) {
  const auto widget = PartOf<Widget>(object);
  if (widget) widget->SetDepth(depth);
  return static_cast<bool>(widget);
}

bool AddDepth(Subject object, int depth) {
  const auto widget = PartOf<Widget>(object);
  if (widget) widget->ShiftDepth(depth);
  return static_cast<bool>(widget);
}

bool SetAlpha(Subject object, float alpha) {
  const auto picture = PictureOf(object);
  if (picture) picture->SetAlpha(alpha);
  return static_cast<bool>(picture);
}

void DoAplha(Subject object, float alpha, float time) {
  tween::Fade(PictureOf(object), alpha, time);
}

void DoAplha(Subject object, float alpha, float time, Ease ease) {
  tween::Fade(PartOf<Widget>(object), alpha, time)->SetEase(ease);
}

bool SetSprite(Subject object, const std::string& name) {
  const auto sprite = PartOf<SpriteWidget>(object);
  return sprite && ShowSprite(*sprite, sprite->atlas(), name);
}

bool SetSprite(Subject object, const std::string& atlas, const std::string& name) {
  const auto sprite = PartOf<SpriteWidget>(object);
  return sprite && !atlas.empty() &&
         ShowSprite(*sprite, WidgetAtlas::From(Resources::Load<GameObject>(atlas)), name);
}

bool ConfineWidget(Subject go1, Subject go2, Vector2 scale) {
  const auto picture = PartOf<Widget>(go1);
  const auto box = PartOf<Widget>(go2);
  if (!picture || !box) return false;
  picture->MakePixelPerfect();
  // Measured after `MakePixelPerfect`, so the ratio rests on the size which that call leaves. A
  // 200 by 100 picture in an 80 by 60 box at a scale of 1 becomes 60 by 30.
  const int longer = std::max(picture->width(), picture->height());
  const int room = std::min(box->width(), box->height());
  // Guards the division below; a picture without extent still counts as handled.
  if (longer == 0) return true;
  // Divided last, so that the longer side comes out whole instead of a hair short.
  picture->SetSize(scale * picture->localSize() * static_cast<float>(room) / static_cast<float>(longer));
  return true;
}

Ref<BoxCollider> AddWidgetCollider(Subject object) {
  const auto existing = PartOf<BoxCollider>(object);
  // The `engine::` is needed, since the bare name would find this very function too.
  return existing ? existing : engine::AddWidgetCollider(object);
}

Ref<SpringPanel> SpringPanelBegin(Subject object, Vector3 pos, float strength, bool) {
  if (!object) return nullptr;
  // Destroyed at once, so that the old spring is gone by the time `Begin` runs.
  DestroyImmediate(object->GetComponent<SpringPanel>());
  return SpringPanel::Begin(object, pos, strength);
}

void DescribeWidgets(StaticBuilder& type) {
  // Overloaded names go in as lambdas or through `ChangePanelOf`, because `&SetSprite` alone would
  // not say which function is meant.
  type.Static("GetWidgetPerSize2D", &GetWidgetPerSize2D)
      .Static("GetWidgetSize2D", &GetWidgetSize2D)
      .Static("GetWidgetHalfSize2D", &GetWidgetHalfSize2D)
      .Static("GetBoxColliderSize", &GetBoxColliderSize)
      .Static("Widget2Scale", [](Subject obj1, Subject obj2) { return Widget2Scale(obj1, obj2); })
      .Static("Widget2Scale", [](Subject obj1, Vector3 size) { return Widget2Scale(obj1, size); })
      .Static("ChangeUIPanel", &ChangePanelOf<Widget, WidgetPanel>)
      .Static("ChangeUIPanel", &ChangePanelOf<GameObject, WidgetPanel>)
      .Static("ChangeUIPanel", &ChangePanelOf<Widget, GameObject>)
      .Static("ChangeUIPanel", &ChangePanelOf<GameObject, GameObject>)
      .Static("SetDepth", &SetDepth)
      .Static("AddDepth", &AddDepth)
      .Static("SetAlpha", &SetAlpha)
      .Static("DoAplha", [](Subject object, float alpha, float time) { DoAplha(object, alpha, time); })
      .Static("DoAplha",
              [](Subject object, float alpha, float time, Ease ease) { DoAplha(object, alpha, time, ease); })
      .Static("SetSprite", [](Subject object, std::string name) { return SetSprite(object, name); })
      .Static("SetSprite", [](Subject object, std::string atlas,
                              std::string name) { return SetSprite(object, atlas, name); })
      .Static("ConfineWidget", &ConfineWidget)
      .Static("AddWidgetCollider", &GameUtils::AddWidgetCollider)
      .Static("SpringPanelBegin", &SpringPanelBegin);
}

}  // namespace playpen::GameUtils
