#pragma once

#include "engine/core/class.h"

namespace engine {

namespace lua {
class Anchor;
}

/// A value of a Lua environment that the host holds on to. Handed back to that environment it is the value
/// itself again; to another environment it is an object. Using one whose environment has been disposed
/// throws.
class LuaValue : public Object {
 public:
  explicit LuaValue(std::unique_ptr<lua::Anchor> anchor);
  ~LuaValue() override;

  /// False once its environment has been disposed.
  bool isAlive() const;
  /// The same for all holders of one table, function or coroutine.
  const void* identity() const;
  const lua::Anchor& anchor() const { return *m_anchor; }

 private:
  std::unique_ptr<lua::Anchor> m_anchor;
};

class LuaFunction : public LuaValue {
 public:
  using LuaValue::LuaValue;

  /// Answers all of the function's results. A Lua error is thrown as an `Error` with the traceback.
  std::vector<Any> Call(const std::vector<Any>& arguments = {}) const;

  static void Describe(ClassBuilder<LuaFunction>& type);
};

/// Reads and writes are ordinary ones, which follow metatables.
class LuaTable : public LuaValue {
 public:
  using LuaValue::LuaValue;

  /// The value converted as the argument of a described method would be; throws when it does not fit. Nil
  /// fits a reference, an optional, a delegate and `Any`.
  template <class T = Any>
  T Get(const Any& key) const {
    T value{};
    Read(key, TypeOf<T>(), &value);
    return value;
  }

  void Set(const Any& key, const Any& value);
  bool Has(const Any& key) const { return !Get(key).empty(); }
  void SetMetaTable(const Ref<LuaTable>& metaTable);

  static void Describe(ClassBuilder<LuaTable>& type);

 private:
  void Read(const Any& key, const Type& type, void* value) const;
};

}  // namespace engine
