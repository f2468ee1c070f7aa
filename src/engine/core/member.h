#pragma once

#include "engine/core/any.h"

// The members of a described class, with their types erased. Throughout, `self` is the `Object*` of an object
// (see `SelfOf`), the address of a struct, and null for a static member.

namespace engine {

/// Who may reach a member. Messages, delayed calls and animations reach every described member.
enum Use : std::uint8_t {
  kInternal = 0,
  kSaved = 1,   ///< Read from templates and JSON, written to JSON, and cloned.
  kScript = 2,  ///< Visible to Lua.
};

constexpr Use operator|(Use a, Use b) {
  return static_cast<Use>(static_cast<int>(a) | static_cast<int>(b));
}

inline void* SelfOf(Object& object) {
  return &object;
}

/// The bytes of a function pointer or a member pointer.
struct Target {
  alignas(void*) unsigned char bytes[2 * sizeof(void*)];
};

/// One overload of a method, a constructor, a getter or a setter.
struct Callable {
  const Signature* signature = nullptr;
  void (*thunk)(const Target& target, void* self, void** arguments, void* result) = nullptr;
  Target target{};
  /// Values for the last parameters, for a caller who leaves them out.
  std::span<const Any> defaults;

  explicit operator bool() const { return thunk != nullptr; }

  /// `arguments` point to values of exactly the parameters' types, `result` to a constructed value of the
  /// result's type.
  void operator()(void* self, void** arguments, void* result) const {
    thunk(target, self, arguments, result);
  }

  /// The default of the parameter, or null.
  const Any* DefaultFor(std::size_t parameter) const;

  /// Converts the arguments and calls; nothing when they do not fit.
  std::optional<Any> TryCall(void* self, std::span<const Any> arguments) const;
};

struct Member {
  std::string name;
  const Class* owner = nullptr;
  Use use = kInternal;
  bool isStatic = false;

  /// Of a field, an event or a property; null for a method.
  const Type* type = nullptr;
  /// A field or an event has a place of its own; a property has a getter, and perhaps a setter.
  void* (*locate)(const Target& target, void* self) = nullptr;
  Target place{};
  Callable getter;
  Callable setter;
  Any constant;

  std::vector<Callable> overloads;
  /// What a script needs to know of it beyond its type, for the reference; may be null.
  const char* note = nullptr;

  bool isMethod() const { return !type; }
  bool isWritable() const { return locate || setter; }

  /// Where the value lives; null for a property or a constant.
  void* Address(void* self) const { return locate ? locate(place, self) : nullptr; }

  /// `value` points to a constructed value of exactly the member's type.
  void Read(void* self, void* value) const;
  void Write(void* self, const void* value) const;

  Any Get(void* self) const;
  /// Converts the value; throws when it does not fit or the member cannot be written.
  void Set(void* self, const Any& value) const;
  /// Calls the first overload that the arguments fit; throws when there is none.
  Any Call(void* self, std::span<const Any> arguments = {}) const;

  /// "Class.member", for messages.
  std::string FullName() const;
};

}  // namespace engine
