#include "luahost/lua_updater.h"

namespace playpen {
namespace {

/// A global that is no function, or that a strict script forbids reading, is logged and counts as none.
template <class Signature>
void Bind(Delegate<Signature>& callback, const engine::LuaTable& globals, const char* name) {
  callback = nullptr;
  engine::Guarded("LuaUpdater", [&] { callback = globals.Get<Delegate<Signature>>(name); });
}

template <class Call>
void CallLogging(std::string_view prefix, Call call) {
  try {
    call();
  } catch (const engine::Error& error) {
    // Counted by the traceback, which names the line that raised it, however its text changes.
    Log::WriteRepeatable(engine::LogType::Error, fmt::format("{}{}\n{}", prefix, error.what(), error.trace()),
                         {}, error.trace().empty() ? "" : fmt::format("{}{}", prefix, error.trace()));
  }
}

}  // namespace

void LuaUpdater::OnInit(engine::LuaEnv& env) {
  const auto globals = env.Global();
  Bind(luaUpdate, *globals, "Update");
  Bind(luaLateUpdate, *globals, "LateUpdate");
  Bind(luaFixedUpdate, *globals, "FixedUpdate");
}

void LuaUpdater::OnDispose() {
  luaUpdate = nullptr;
  luaLateUpdate = nullptr;
  luaFixedUpdate = nullptr;
}

void LuaUpdater::Update() {
  CallLogging("luaUpdate err : ", [this] { luaUpdate(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

void LuaUpdater::LateUpdate() {
  CallLogging("luaLateUpdate err : ", [this] { luaLateUpdate(); });
}

void LuaUpdater::FixedUpdate() {
  CallLogging("luaFixedUpdate err : ", [this] { luaFixedUpdate(Time::fixedDeltaTime()); });
}

}  // namespace playpen
