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
  /// What the host may hold besides for the things that the scripts of one environment make: the pixels of
  /// their textures and render targets (twice, in main memory and on the device), the lists of their meshes,
  /// and their game objects. What a load brings belongs to the content, and is not counted. Past it, the
  /// script that asked for more is stopped in the same way.
  static constexpr std::size_t kMadeMemoryBound = std::size_t{64} << 20;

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
  /// How many full collections the bound has had run: near it, and for each allocation that it refused.
  std::size_t boundCollections() const;
  /// In bytes: what the host holds for the things that its scripts made, and how much it may hold.
  std::size_t madeMemoryInUse() const;
  std::size_t madeMemoryBound() const;
  /// For a test, in place of `kMadeMemoryBound`.
  void SetMadeMemoryBound(std::size_t bytes);
  /// Once, after a script of it has been stopped for a bound: which one it would have passed, as in "its Lua
  /// environment would hold more than 64 MB".
  std::optional<std::string> TakeMemoryStop();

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
