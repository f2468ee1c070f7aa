#include "toolkit/scene/classes.h"

#include "toolkit/scene/game_utils_widgets.h"
#include "toolkit/scene/nexo_event_delegate.h"
#include "toolkit/scene/nexo_tools.h"
#include "toolkit/scene/spring_scroll_view.h"

namespace playpen {
namespace {

void RegisterWidgetHelpers() {
  engine::RegisterStatic("GameUtils", GameUtils::DescribeWidgets);
  engine::RegisterStatic("QVNEXOTools", QVNEXOTools::Describe);
  engine::Register<NEXOEventDelegate, KXScrollview, KXScrollviewDragItem>();
}

}  // namespace

void RegisterSceneToolkitClasses() {
  RegisterWidgetHelpers();
}

}  // namespace playpen
