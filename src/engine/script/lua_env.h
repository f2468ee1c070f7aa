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

  /// What the values of one environment may hold. A script that would pass it is stopped, as a stuck one is,
  /// by an error that names its line and that no `pcall` catches.
  static constexpr std::size_t kMemoryBound = std::size_t{64} << 20;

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

  /// In bytes: what its values hold now, and at most so far.
  std::size_t memoryInUse() const;
  std::size_t peakMemoryInUse() const;
  std::size_t memoryBound() const;
  /// For a test, in place of `kMemoryBound`.
  void SetMemoryBound(std::size_t bytes);
  /// True once, after a script of it has been stopped for the bound.
  bool TakeMemoryStop();

  /// For a host function that a script has called: the script and line of the call, or else empty. With
  /// `preferred`, the innermost line on the way to the call in a script whose path begins with it, where
  /// there is one: a game's own line, say, that called the shared module that made the call.
  static std::string CallerPlace(std::string_view preferred = {});

  /// For subscribers of the log: the script and line of the `print` that is writing, or else empty.
  static const std::string& PrintOrigin();

 private:
  void Dismantle() override { Dispose(); }

  std::shared_ptr<lua::Machine> m_machine;
};

}  // namespace engine
