#pragma once

#include "engine/physics/collider.h"
#include "engine/tween/ease.h"
#include "engine/widgets/scroll_view.h"

/// Sizes, depths, alphas and sprites of widgets. A missing object or widget gives false, nothing or
/// `kNoWidget`.
namespace playpen::GameUtils {

/// The size of an object that has no widget; a real size has a z of 1, or of its object's scale.
inline constexpr engine::Vector3 kNoWidget{0, 0, -1};

/// The widget's width times `x` and its height times `y`; with `mulScale`, times the local scale too.
engine::Vector3 GetWidgetPerSize2D(const engine::Ref<engine::GameObject>& object, float x, float y,
                                   bool mulScale);
engine::Vector3 GetWidgetSize2D(const engine::Ref<engine::GameObject>& object, bool mulScale);
engine::Vector3 GetWidgetHalfSize2D(const engine::Ref<engine::GameObject>& object, bool mulScale);
/// Zero without the collider.
engine::Vector3 GetBoxColliderSize(const engine::Ref<engine::GameObject>& object, bool mulScale, bool is2D);

/// The ratio of the first widget's scaled size to the second's, or to `size`.
engine::Vector3 Widget2Scale(const engine::Ref<engine::GameObject>& obj1,
                             const engine::Ref<engine::GameObject>& obj2);
engine::Vector4 Widget2Scale(const engine::Ref<engine::GameObject>& obj1, engine::Vector3 size);

/// Has the panel draw the widget and, with `child`, the widgets below it, down to an object that has none.
engine::Ref<engine::Widget> ChangeUIPanel(const engine::Ref<engine::Widget>& widget,
                                          const engine::Ref<engine::WidgetPanel>& panel, bool child);
// These three always take the widgets below along, whatever `child` says.
engine::Ref<engine::Widget> ChangeUIPanel(const engine::Ref<engine::GameObject>& object,
                                          const engine::Ref<engine::WidgetPanel>& panel, bool child);
engine::Ref<engine::Widget> ChangeUIPanel(const engine::Ref<engine::Widget>& widget,
                                          const engine::Ref<engine::GameObject>& panelObject, bool child);
engine::Ref<engine::Widget> ChangeUIPanel(const engine::Ref<engine::GameObject>& object,
                                          const engine::Ref<engine::GameObject>& panelObject, bool child);

bool SetDepth(const engine::Ref<engine::GameObject>& object, int depth);
bool AddDepth(const engine::Ref<engine::GameObject>& object, int depth);

/// Of the object's texture widget, or else of its sprite widget.
bool SetAlpha(const engine::Ref<engine::GameObject>& object, float alpha);
void DoAplha(const engine::Ref<engine::GameObject>& object, float alpha, float time);
/// Of a widget of any kind.
void DoAplha(const engine::Ref<engine::GameObject>& object, float alpha, float time, engine::Ease ease);

/// Change nothing unless the atlas holds the sprite. `atlas` names a built-in resource.
bool SetSprite(const engine::Ref<engine::GameObject>& object, const std::string& name);
bool SetSprite(const engine::Ref<engine::GameObject>& object, const std::string& atlas,
               const std::string& name);

/// Sizes the first widget so that its longer side is the second's shorter side, and multiplies by `scale`.
bool ConfineWidget(const engine::Ref<engine::GameObject>& go1, const engine::Ref<engine::GameObject>& go2,
                   engine::Vector2 scale);

/// The object's 3D box collider as it is, or else a new one that fits its widget.
engine::Ref<engine::BoxCollider> AddWidgetCollider(const engine::Ref<engine::GameObject>& object);

/// Starts a new spring, always in place of the object's old one.
engine::Ref<engine::SpringPanel> SpringPanelBegin(const engine::Ref<engine::GameObject>& object,
                                                  engine::Vector3 pos, float strength, bool DestroyOld);

void DescribeWidgets(engine::StaticBuilder& type);

}  // namespace playpen::GameUtils
