#pragma once

#include "engine/render/camera.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/sprite_widget.h"
#include "engine/widgets/widget_root.h"

/// Helpers for screens of widgets. The watermark members are in nexo_watermark.h.
namespace playpen::QVNEXOTools {

/// The active object named "UI Root", and its root component.
engine::Ref<engine::GameObject> GetActiveUIRootGameObject();
engine::Ref<engine::WidgetRoot> GetActiveUIRoot();

/// Screen pixels to UI units, and back. Without a root they log a line and change nothing.
float Pixel2Nexo(float pixel);
engine::Vector2 Pixel2Nexo(engine::Vector2 pixel);
engine::Vector3 Pixel2Nexo(engine::Vector3 pixel);
float Nexo2Pixel(float value);
engine::Vector2 Nexo2Pixel(engine::Vector2 value);

/// The UI camera for an object at or below a root, else the main camera.
engine::Ref<engine::Camera> QueryCamera(const engine::Ref<engine::GameObject>& object);
/// In UI units from the screen's bottom left.
engine::Vector3 QueryPositionInScreen(const engine::Ref<engine::GameObject>& object);
float QueryDistanceInScreen(const engine::Ref<engine::GameObject>& start,
                            const engine::Ref<engine::GameObject>& end);

/// A sprite at its own size on a new child. Nothing when `atlas` is neither an atlas nor an atlas's template.
engine::Ref<engine::SpriteWidget> AddSprite(const engine::Ref<engine::GameObject>& go,
                                            const engine::Ref<engine::Object>& atlas,
                                            const std::string& spriteName, int depth);
/// A button on a new child, whose click calls the described method `onClickMethod` of `onClickTarget`.
engine::Ref<engine::GameObject> AddButton(const engine::Ref<engine::GameObject>& parent,
                                          const engine::Ref<engine::Object>& atlas,
                                          const std::string& spriteName, int depth,
                                          const engine::Ref<engine::Component>& onClickTarget,
                                          const std::optional<std::string>& onClickMethod);
engine::Ref<engine::SpriteWidget> CloneSprite(const engine::Ref<engine::SpriteWidget>& fromSprite,
                                              const engine::Ref<engine::GameObject>& toParent, int depth);

// These work on an object and all below it. The fades leave out what is switched off, and `stopAllAction`
// first kills each widget's tweens.

/// With `inactive`, the first widget down the chain of first children switches `inActiveGo` off after its
/// fade.
void FadeOutChildren(const engine::Ref<engine::GameObject>& go, float time, bool stopAllAction, bool inactive,
                     const engine::Ref<engine::GameObject>& inActiveGo);
void FadeOutChildren(const engine::Ref<engine::GameObject>& go, float time, bool stopAllAction,
                     bool inactive);
/// With `active`, `go` itself is switched on first.
void FadeInChildren(const engine::Ref<engine::GameObject>& go, float time, bool stopAllAction, bool active);
void TintToChildren(const engine::Ref<engine::GameObject>& go, engine::Color color, float time);
void SetChildrenZOrder(const engine::Ref<engine::GameObject>& go, int offset);
/// Only sprites whose name the atlas holds.
void ChangeChildrenUISpriteAtlas(const engine::Ref<engine::GameObject>& go,
                                 const engine::Ref<engine::Object>& atlas);

/// Shows the far end of the content, and after `delay` glides back to its start.
void ScrollViewAutoScroll(const engine::Ref<engine::WidgetScrollView>& view, float strength, float delay);
/// Glides from the start by a share of the content, never past its end.
void MoveScrollView(const engine::Ref<engine::WidgetScrollView>& view, float boundSizePercent,
                    float strength);

void Describe(engine::StaticBuilder& type);

}  // namespace playpen::QVNEXOTools
