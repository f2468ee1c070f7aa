#include "luahost/classes.h"

#include "luahost/contact_forwarders.h"
#include "luahost/game_manager.h"
#include "luahost/luvia_managers.h"
#include "luahost/promise_adapters.h"
#include "luahost/script_waits.h"

namespace playpen {

void RegisterLuaHostClasses() {
  Register<LuviaBaseManager, LuviaManagerMain, LuviaManager, LuviaEnvStarter, LuaUpdater, GameManager>();
  Register<LuaBehaviourBase, LuaBehaviour, LuaBehaviourMain, Coroutine_Runner, PromiseOrrin>();
  RegisterInjections();
  RegisterContactForwarders();
  Register(PromiseExtensions::Describe);
  RegisterStatic("LuaExtensions", LuaExtensions::Describe);
  for (const engine::Class* waitedFor : CoroutineConfig::ScriptVisibleTypes()) {
    engine::ClassEditor(*waitedFor).Publish();
  }
}

}  // namespace playpen
