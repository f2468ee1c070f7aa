/*
 * Hands the widget classes to Register in three groups, and gives values of two enums their names.
 */
#include "engine/widgets/classes.h"

#include "engine/widgets/label_widget.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/sprite_widget.h"
#include "engine/widgets/texture_widget.h"
#include "engine/widgets/touch_camera.h"
#include "engine/widgets/widget_button.h"
#include "engine/widgets/widget_root.h"

namespace engine {

void RegisterWidgetClasses() {
  Register<Widget, TextureWidget, SpriteWidget, LabelWidget, WidgetAtlas, AtlasSprite>();
  Register<WidgetRoot, WidgetPanel, TouchCamera, WidgetTouch, WidgetButton>();
  Register<WidgetScrollView, WidgetScrollBar, DragScrollView, SpringPanel>();
  // Each name is tied to its value by hand, so a new enumerator needs a pair of its own here, and
  // renaming one in the code leaves its string as it was.
  RegisterEnum<SpriteWidgetType>(
      {{"Simple", SpriteWidgetType::Simple}, {"Sliced", SpriteWidgetType::Sliced}});
  RegisterEnum<ScrollMovement>({{"Horizontal", ScrollMovement::Horizontal},
                                {"Vertical", ScrollMovement::Vertical},
                                {"Unrestricted", ScrollMovement::Unrestricted}});
}

}  // namespace engine
