/*
 * Calls the registration function of each engine module in one fixed order, starting with core. A
 * new module needs both its include and its call here.
 */
#include "engine/runner/classes.h"

#include "engine/animation/classes.h"
#include "engine/asset/classes.h"
#include "engine/audio/classes.h"
#include "engine/canvas/classes.h"
#include "engine/core/classes.h"
#include "engine/device/classes.h"
#include "engine/io/classes.h"
#include "engine/net/classes.h"
#include "engine/physics/classes.h"
#include "engine/render/classes.h"
#include "engine/scene/classes.h"
#include "engine/script/classes.h"
#include "engine/tween/classes.h"
#include "engine/video/classes.h"
#include "engine/widgets/classes.h"

namespace engine {

// Explicit calls run in the order written, whereas static initialisers spread over several source
// files have no fixed order among them.
void RegisterEngineClasses() {
  RegisterCoreClasses();
  RegisterIoClasses();
  RegisterSceneClasses();
  RegisterAssetClasses();
  RegisterNetClasses();
  RegisterScriptClasses();
  RegisterDeviceClasses();
  RegisterRenderClasses();
  RegisterAudioClasses();
  RegisterPhysicsClasses();
  RegisterTweenClasses();
  RegisterCanvasClasses();
  RegisterWidgetClasses();
  RegisterAnimationClasses();
  RegisterVideoClasses();
}

}  // namespace engine
