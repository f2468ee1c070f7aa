#include "engine/animation/classes.h"

#include "engine/animation/curve.h"
#include "engine/core/class.h"

namespace engine {

void RegisterAnimationClasses() {
  RegisterEnum<WrapMode>({{"Once", WrapMode::Once},
                          {"Loop", WrapMode::Loop},
                          {"PingPong", WrapMode::PingPong},
                          {"Hold", WrapMode::Hold}});
  Register<Keyframe, AnimationCurve>();
}

}  // namespace engine
