/*
 * Makes the canvas UI's enums, components and event classes known to the engine's class registry
 * in one call.
 */
#include "engine/canvas/classes.h"

#include "engine/canvas/column_layout.h"
#include "engine/canvas/grid_layout.h"
#include "engine/canvas/image.h"
#include "engine/canvas/input_field.h"
#include "engine/canvas/rounded_corners.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/canvas/slider.h"

namespace engine {

void RegisterCanvasClasses() {
  RegisterRectAnchor();
  // The names are paired with their values by hand, so a value added to one of these enums needs
  // its own entry here.
  RegisterEnum<RenderMode>({{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                            {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera}});
  RegisterEnum<ScreenMatchMode>({{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                                 {"Expand", ScreenMatchMode::Expand},
                                 {"Shrink", ScreenMatchMode::Shrink}});
  RegisterEnum<ImageType>({{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}});
  RegisterEnum<ScrollRectMovement>({{"Unrestricted", ScrollRectMovement::Unrestricted},
                                    {"Elastic", ScrollRectMovement::Elastic},
                                    {"Clamped", ScrollRectMovement::Clamped}});

  // Base classes come before those derived from them, within a list and from one call to the next:
  // `CanvasBehaviour` before `Canvas` and `Graphic`, `Graphic` before `Image`, `Selectable` before
  // `Button`.
  Register<RectTransform, CanvasBehaviour, Canvas, CanvasScaler, CanvasGroup, RectMask>();
  Register<ColumnLayout, GridLayout>();
  Register<Graphic, Image, RawImage, Text, MeshEffect, RoundedCorners, IndependentRoundedCorners>();
  Register<PointerEventData, Selectable, Button, Slider, InputField, ScrollRect>();
  // Passed as a name with its describing function, where the classes above are passed as types.
  RegisterStatic("EventSystem", EventSystem::Describe);
}

}  // namespace engine
