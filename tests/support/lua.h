#pragma once

#include "engine/script/lua_env.h"

namespace test {

/// A Lua environment for a test that has a runtime. A Lua error is thrown, and so fails the test.
///
///     test::Lua lua;
///     lua.Set("cradle", Spawn<Cradle>());
///     lua.Run("cradle.OnSettled:Add(function() settled = true end)");
///     EXPECT_TRUE(lua.Eval<bool>("settled"));
class Lua {
 public:
  Lua() = default;
  /// Looks into an environment that the app has made.
  explicit Lua(engine::Ref<engine::LuaEnv> environment) : env(std::move(environment)) {}

  /// Sets a global.
  void Set(const std::string& name, const engine::Any& value);
  void Run(std::string_view chunk);

  /// The value of an expression as any describable type. What may be nil needs a `Ref` or an optional.
  template <class T>
  T Eval(std::string_view expression) {
    return Results(expression)->Get<T>(1);
  }
  /// What `tostring` makes of each of the expressions, with ", " between them.
  std::string Text(std::string_view expressions);
  /// The message of the error that the chunk raises; empty when it raises none.
  std::string ErrorOf(std::string_view chunk);

  engine::Ref<engine::LuaEnv> env = engine::New<engine::LuaEnv>();

 private:
  engine::Ref<engine::LuaTable> Results(std::string_view expressions);
};

}  // namespace test
