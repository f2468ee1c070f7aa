#pragma once

#include "engine/script/lua_value.h"

namespace engine {

namespace lua {
class Machine;
}

/// One Lua environment, in which every registered class is a global. Lua errors are thrown as `Error`s that
/// carry the traceback.
class LuaEnv : public Object {
 public:
  /// Answers the source text of a module, or nothing. It may rewrite the name, which then names the chunk.
  using Loader = Delegate<std::optional<std::string>(std::string& name)>;

  LuaEnv();
  ~LuaEnv() override;

  /// `require` asks the loaders in the order of these calls, and looks nowhere else.
  void AddLoader(Loader loader);

  /// Makes a function of source text. Its globals are those of `scope`, when there is one.
  Ref<LuaFunction> Compile(std::string_view source, std::string_view chunkName = "chunk",
                           const Ref<LuaTable>& scope = nullptr);
  /// Runs source text and answers its results.
  std::vector<Any> DoString(std::string_view source, std::string_view chunkName = "chunk",
                            const Ref<LuaTable>& scope = nullptr) {
    return Compile(source, chunkName, scope)->Call();
  }

  Ref<LuaTable> Global();
  Ref<LuaTable> NewTable();

  /// Lets go of the values that the host no longer holds.
  void Tick();
  void FullGc();

  /// From now on none of its functions is called. A call in progress runs to its end.
  void Dispose();
  bool isDisposed() const;

  /// For subscribers of the log: the script and line of the `print` that is writing, or else empty.
  static const std::string& PrintOrigin();

 private:
  void Dismantle() override { Dispose(); }

  std::shared_ptr<lua::Machine> m_machine;
};

}  // namespace engine
