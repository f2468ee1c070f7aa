/*
 * Registers the classes of every folder, one folder's function after another, and then the two
 * launchers directly. The run calls it before it makes the runtime, so the classes are known by
 * the time the first scene is loaded.
 */
#include "app/classes.h"

#include "app/launchers.h"
#include "content/classes.h"
#include "debugtools/classes.h"
#include "engine/runner/classes.h"
#include "foundation/classes.h"
#include "luahost/classes.h"
#include "promotion/classes.h"
#include "screens/classes.h"
#include "shell/classes.h"
#include "toolkit/effects/classes.h"
#include "toolkit/palette/classes.h"
#include "toolkit/scene/classes.h"

namespace playpen {

void RegisterAllClasses() {
  engine::RegisterEngineClasses();
  RegisterFoundationClasses();
  RegisterDebugToolClasses();
  RegisterShellClasses();
  RegisterContentClasses();
  RegisterLuaHostClasses();
  RegisterSceneToolkitClasses();
  RegisterEffectClasses();
  RegisterPaletteClasses();
  RegisterScreenClasses();
  RegisterPromotionClasses();
  Register<OrrinGameLauncher, GameLaunch>();
}

}  // namespace playpen
