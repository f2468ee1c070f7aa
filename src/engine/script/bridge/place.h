#pragma once

#include "engine/core/class.h"

namespace engine::lua {

/// Where a list, a map, a delegate or a struct that a script holds really lives. It is looked up anew for
/// every use, so a view never dangles.
class Place {
 public:
  using Pointer = std::shared_ptr<Place>;

  /// A value that belongs to the script alone.
  static Pointer OfCopy(const Type& type, const void* value);
  /// A member of an object; a static member has no `owner`.
  static Pointer OfMember(const RefBase& owner, const Member& member);
  /// A member of a struct.
  static Pointer OfMember(Pointer parent, const Member& member);
  /// An element of a list, by a `std::size_t` index, or of a map.
  static Pointer OfElement(Pointer parent, Any key);

  explicit Place(const Type& type) : m_type(type) {}
  virtual ~Place() = default;

  const Type& type() const { return m_type; }
  /// For messages.
  virtual std::string Name() const { return m_type.Name(); }

  /// The value's address, good until script code runs, as any allocation of Lua's can make it. Throws when
  /// the value is gone.
  virtual void* Locate() = 0;
  /// Follows every change of the located value, to hand it to a property's setter.
  virtual void Commit() {}

  void Assign(const void* value);

 private:
  const Type& m_type;
};

/// Whether scripts see values of the type through a view.
inline bool IsViewed(const Type& type) {
  return type.kind == Kind::List || type.kind == Kind::Map || type.kind == Kind::Delegate;
}

[[noreturn]] void ThrowDestroyed(const Member& member);

}  // namespace engine::lua
