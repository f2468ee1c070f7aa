/*
 * Registers the scene toolkit's enumerations, classes and static functions in five groups, under
 * the names that templates and scripts use. RegisterSceneToolkitClasses is the entry point and
 * calls the groups in turn. Where a group has enumerations, they go in ahead of its classes.
 */
#include "toolkit/scene/classes.h"

#include "toolkit/scene/android_adapter.h"
#include "toolkit/scene/capture/screenshot.h"
#include "toolkit/scene/cutting/sprite_cutter.h"
#include "toolkit/scene/drag/drag_object.h"
#include "toolkit/scene/drag/follow_moving.h"
#include "toolkit/scene/drag/follow_touch.h"
#include "toolkit/scene/drag/group_control.h"
#include "toolkit/scene/game_object_adapter.h"
#include "toolkit/scene/game_utils/animation.h"
#include "toolkit/scene/game_utils/game_utils.h"
#include "toolkit/scene/game_utils/hits.h"
#include "toolkit/scene/game_utils/reward.h"
#include "toolkit/scene/game_utils/widgets.h"
#include "toolkit/scene/paint/drawing_board.h"
#include "toolkit/scene/paint/renderer_util.h"
#include "toolkit/scene/timing/rigid_body_rotation.h"
#include "toolkit/scene/timing/schedule.h"
#include "toolkit/scene/timing/update_helper.h"
#include "toolkit/scene/widgets/nexo_event_delegate.h"
#include "toolkit/scene/widgets/nexo_tools.h"
#include "toolkit/scene/widgets/nexo_watermark.h"
#include "toolkit/scene/widgets/spring_scroll_view.h"

namespace playpen {
namespace {

void RegisterUtilities() {
  using namespace GameUtils;
  // The functions in the braces must share one type to form the list, so a describe function with
  // another signature does not compile here. The nine go under the one name GameUtils, as
  // DescribeWidgets does in RegisterWidgetHelpers.
  for (const auto describe : {DescribeObjects, DescribeAnimation, DescribeScreen, DescribeValues,
                              DescribeText, DescribeImages, DescribeHits, DescribeDrag, DescribeReward}) {
    RegisterStatic("GameUtils", describe);
  }
  // Strings and constants are paired by hand, so renaming a constant in C++ leaves its registered
  // name as it was, and a new constant has no name until it gets an entry here.
  RegisterEnum<AnchorType>({{"BottomLeft", AnchorType::BottomLeft},
                            {"BottomRight", AnchorType::BottomRight},
                            {"TopRight", AnchorType::TopRight},
                            {"Center", AnchorType::Center},
                            {"Left", AnchorType::Left},
                            {"Top", AnchorType::Top},
                            {"Bottom", AnchorType::Bottom},
                            {"Right", AnchorType::Right},
                            {"TopLeft", AnchorType::TopLeft}});
  // The nested types can be named only where GameObjectAdapter is fully defined, so its header has
  // to be included and not just forward declared.
  Register<GameObjectAdapter, GameObjectAdapter::UserObject, GameObjectAdapter::TF, GameObjectAdapter::UW,
           GameObjectAdapter::ColorGroup>();
  Register<AndroidAdapter, UpdateHelper, RigidBodyRotaion, Schedule, QVAction, Scheduler>();
}

void RegisterDragging() {
  using Type = FollowTouch::Type;
  using TouchType = FollowTouch::TouchType;
  // Type is an alias local to this function. In RegisterPainting the same word means
  // RendererUtil::DrawType, so a line moved between the two refers to another enumeration.
  RegisterEnum<Type>({{"Add1st", Type::Add1st}, {"Mul1st", Type::Mul1st}});
  RegisterEnum<TouchType>({{"Begin", TouchType::Begin},
                           {"Moving", TouchType::Moving},
                           {"End_", TouchType::End_},
                           {"Restore_", TouchType::Restore_}});
  Register<TransformUtil, DragObject, GroupControl, GroupControlAdapter>();
  Register<FollowTouch, FollowTouchControl, FollowMoving01>();
}

void RegisterPainting() {
  using Use = CanvasUtil::SaveMaterialUseTexture;
  using Type = RendererUtil::DrawType;
  using Moment = RendererUtil::DrawMomentType;
  using Settlement = RendererUtil::SettlementType;
  // The strings repeat the spelling of the constants, "Traget" included. Correcting a string
  // changes the name that templates and scripts have to use.
  RegisterEnum<Use>({{"Traget", Use::Traget},
                     {"Draw", Use::Draw},
                     {"TragetAndDraw", Use::TragetAndDraw},
                     {"MainAndDraw", Use::MainAndDraw},
                     {"ALL", Use::ALL}});
  RegisterEnum<Type>({{"CleanEffect1", Type::CleanEffect1},
                      {"DrawColor1", Type::DrawColor1},
                      {"DrawColor2", Type::DrawColor2}});
  RegisterEnum<Moment>({{"Begin", Moment::Begin},
                        {"Moving", Moment::Moving},
                        {"End", Moment::End},
                        {"BeginAndMoving", Moment::BeginAndMoving},
                        {"BeginAndEnd", Moment::BeginAndEnd},
                        {"MovingAndEnd", Moment::MovingAndEnd},
                        {"All", Moment::All}});
  RegisterEnum<Settlement>({{"MainTextureColor", Settlement::MainTextureColor},
                            {"TargetTextureColor", Settlement::TargetTextureColor},
                            {"DrawTextureColor", Settlement::DrawTextureColor},
                            {"Canvas", Settlement::Canvas}});
  Register<PaintSurface, CanvasUtil, RendererUtil, KXDrawingboard>();
}

void RegisterCaptureAndCutting() {
  using Numbering = ScreenshotAdapter::SearchFileNumberType;
  // The values come from the enumeration and not from the position in this list: ReadFile is 1,
  // FromEvent 2 and PlayerPrefsRead 3.
  RegisterEnum<Numbering>({{"ReadFile", Numbering::ReadFile},
                           {"FromEvent", Numbering::FromEvent},
                           {"PlayerPrefsRead", Numbering::PlayerPrefsRead}});
  Register<ScreenshotRecorder, ScreenshotAdapter, LinecastCutterBehaviour>();
}

void RegisterWidgetHelpers() {
  // Qualified with engine::, unlike the calls in the other groups. Without the qualifier the
  // lookup would start in playpen and could find another function of that name.
  engine::RegisterStatic("GameUtils", GameUtils::DescribeWidgets);
  engine::RegisterStatic("QVNEXOTools", QVNEXOTools::Describe);
  // A second call under the same name, so QVNEXOTools is described by two functions together.
  engine::RegisterStatic("QVNEXOTools", QVNEXOTools::DescribeWatermarks);
  engine::Register<NEXOEventDelegate, KXScrollview, KXScrollviewDragItem>();
}

}  // namespace

void RegisterSceneToolkitClasses() {
  RegisterUtilities();
  RegisterDragging();
  RegisterPainting();
  RegisterCaptureAndCutting();
  RegisterWidgetHelpers();
}

}  // namespace playpen
