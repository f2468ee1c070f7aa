/*
 * Publishes this folder's enums, classes and static functions under text names in one call.
 * CoroutineManager and Extensions list their published members in their own Describe functions, so
 * a new member is added there and a new type here.
 */
#include "foundation/classes.h"

#include "foundation/animation_curve_asset.h"
#include "foundation/coroutine_manager.h"
#include "foundation/extensions.h"
#include "foundation/server_settings.h"
#include "foundation/settings.h"

namespace playpen {

void RegisterFoundationClasses() {
  // The texts are separate from the enumerators, so renaming one in C++ leaves its published name
  // as it was.
  RegisterEnum<CommandPosEnum>({{"LeftTop", CommandPosEnum::LeftTop},
                                {"Top", CommandPosEnum::Top},
                                {"RightTop", CommandPosEnum::RightTop},
                                {"Right", CommandPosEnum::Right},
                                {"RightBottom", CommandPosEnum::RightBottom},
                                {"Bottom", CommandPosEnum::Bottom},
                                {"LeftBottom", CommandPosEnum::LeftBottom},
                                {"Left", CommandPosEnum::Left}});
  RegisterEnum<DeployTargetEnum>({{"Oppo", DeployTargetEnum::Oppo}, {"WebHtml", DeployTargetEnum::WebHtml}});
  Register<SettingAsset, SettingReader, ServerSettings, AnimationCurveAsset, CoroutineManager>();
  // Extensions is a namespace and cannot be a template argument, so it is passed as a name and a
  // function.
  RegisterStatic("Extensions", Extensions::Describe);
}

}  // namespace playpen
