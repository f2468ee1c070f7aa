#pragma once

#include "engine/script/lua_env.h"
#include "foundation/vocabulary.h"

namespace playpen {

/// Calls the globals "Update", "LateUpdate" and "FixedUpdate" of one environment, and logs their errors.
class LuaUpdater : public Component {
 public:
  /// Takes the functions as they are now: one that is defined or replaced later is not seen.
  void OnInit(engine::LuaEnv& env);
  void OnDispose();

 private:
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;

  Delegate<void(float deltaTime, float unscaledDeltaTime)> luaUpdate;
  Action luaLateUpdate;
  Delegate<void(float fixedDeltaTime)> luaFixedUpdate;
};

}  // namespace playpen
