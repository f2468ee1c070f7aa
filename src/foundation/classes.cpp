#include "foundation/classes.h"

#include "foundation/animation_curve_asset.h"
#include "foundation/coroutine_manager.h"
#include "foundation/extensions.h"

namespace playpen {

void RegisterFoundationClasses() {
  Register<AnimationCurveAsset, CoroutineManager>();
  RegisterStatic("Extensions", Extensions::Describe);
}

}  // namespace playpen
