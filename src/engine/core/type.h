#pragma once

#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/delegate.h"

// What is known at run time about a C++ type: enough to load, clone, animate and script a value through a
// `void*`, so that those who do so are ordinary functions rather than templates.

namespace engine {

class Any;
struct Type;

template <class T>
const Class& ClassOf();

enum class Kind : std::uint8_t {
  Bool,
  Integer,  ///< Of any width: use `GetInteger` and `SetInteger`.
  Float,
  Double,
  String,    ///< `std::string`, which also carries bytes.
  Enum,      ///< Read and written like an integer.
  Struct,    ///< A described value, such as a vector.
  Object,    ///< A `RefBase`.
  Class,     ///< `const Class*`.
  Optional,  ///< `std::optional`.
  List,      ///< `std::vector`.
  Map,       ///< Anything with the interface of `std::map`.
  Delegate,  ///< A `DelegateBase`.
  Any,
};

struct OptionalAccess {
  void* (*value)(void* optional);  ///< Null when absent.
  void* (*emplace)(void* optional);
  void (*reset)(void* optional);
};

struct ListAccess {
  std::size_t (*size)(const void* list);
  void* (*at)(void* list, std::size_t index);
  void (*resize)(void* list, std::size_t size);
  void (*erase)(void* list, std::size_t index);
};

struct MapAccess {
  using Entries = std::vector<std::pair<const void*, void*>>;
  Entries (*entries)(void* map);
  void* (*find)(void* map, const void* key);    ///< Null when absent.
  void* (*insert)(void* map, const void* key);  ///< The value, new or not.
  void (*erase)(void* map, const void* key);
  void (*clear)(void* map);
};

struct Parameter {
  const Type* type = nullptr;
  bool byReference = false;  ///< A non-const reference: a list changed in place, or else an `out` result.
};

struct Signature {
  const Type* result;  ///< Null for `void`.
  std::span<const Parameter> parameters;
};

struct Type {
  Kind kind;
  bool isSigned = false;
  std::uint32_t size;
  void (*construct)(void* memory);
  void (*destroy)(void* value);
  void (*assign)(void* to, const void* from);

  const Class& (*described)() = nullptr;  ///< Of an enum, a struct, or the object referred to.
  const Type* element = nullptr;          ///< Of an optional or a list; the values of a map.
  const Type* key = nullptr;
  const OptionalAccess* optional = nullptr;
  const ListAccess* list = nullptr;
  const MapAccess* map = nullptr;
  const Signature* signature = nullptr;  ///< Of a delegate.

  std::int64_t GetInteger(const void* value) const;
  void SetInteger(void* value, std::int64_t number) const;

  /// For messages and documentation: "number", "list of GameObject".
  std::string Name() const;
};

namespace detail {

template <class T>
constexpr Type MakeType();

template <class T>
inline constexpr Type kType = MakeType<T>();

/// How a parameter or a result of type `P` is held while its type is erased.
template <class P>
struct Passing {
  using Held = P;
  static Held& From(void* held) { return *static_cast<Held*>(held); }
};

template <>
struct Passing<std::string_view> : Passing<std::string> {};

template <std::derived_from<Object> P>
struct Passing<P> {
  using Held = Ref<P>;
  static P& From(void* held) { return **static_cast<Held*>(held); }
};

template <class P>
using Held = typename Passing<std::remove_cvref_t<P>>::Held;

template <class P>
inline constexpr bool kByReference = std::is_same_v<P, Held<P>&>;

template <class... A>
inline constexpr Parameter kParameters[] = {{&kType<Held<A>>, kByReference<A>}..., {}};

template <class R, class... A>
inline constexpr Signature kSignature = {&kType<Held<R>>, {kParameters<A...>, sizeof...(A)}};

template <class... A>
inline constexpr Signature kSignature<void, A...> = {nullptr, {kParameters<A...>, sizeof...(A)}};

template <class R, class... A>
constexpr const Signature* SignatureOf(const Delegate<R(A...)>*) {
  static_assert((std::is_same_v<std::remove_cvref_t<A>, Held<A>> && ...),
                "A described delegate passes text as std::string and objects as Ref");
  return &kSignature<R, A...>;
}

template <class O>
inline constexpr OptionalAccess kOptionalAccess = {
    [](void* o) -> void* { return *static_cast<O*>(o) ? &**static_cast<O*>(o) : nullptr; },
    [](void* o) -> void* { return &static_cast<O*>(o)->emplace(); },
    [](void* o) { static_cast<O*>(o)->reset(); }};

template <class L>
inline constexpr ListAccess kListAccess = {
    [](const void* l) { return static_cast<const L*>(l)->size(); },
    [](void* l, std::size_t index) -> void* { return static_cast<L*>(l)->data() + index; },
    [](void* l, std::size_t size) { static_cast<L*>(l)->resize(size); },
    [](void* l, std::size_t index) { static_cast<L*>(l)->erase(static_cast<L*>(l)->begin() + index); }};

template <class M, class Key = typename M::key_type>
inline constexpr MapAccess kMapAccess = {
    [](void* m) {
      MapAccess::Entries entries;
      for (auto& entry : *static_cast<M*>(m)) entries.emplace_back(&entry.first, &entry.second);
      return entries;
    },
    [](void* m, const void* key) -> void* {
      const auto found = static_cast<M*>(m)->find(*static_cast<const Key*>(key));
      return found == static_cast<M*>(m)->end() ? nullptr : &found->second;
    },
    [](void* m, const void* key) -> void* { return &(*static_cast<M*>(m))[*static_cast<const Key*>(key)]; },
    [](void* m, const void* key) { static_cast<M*>(m)->erase(*static_cast<const Key*>(key)); },
    [](void* m) { static_cast<M*>(m)->clear(); }};

template <class T, template <class...> class Template>
inline constexpr bool kIsA = false;

template <template <class...> class Template, class... A>
inline constexpr bool kIsA<Template<A...>, Template> = true;

/// A type of the given kind whose values are made, copied and ended as `Layout`s.
template <class Layout>
constexpr Type TypeWithLayout(Kind kind) {
  return {.kind = kind,
          .size = sizeof(Layout),
          .construct = [](void* memory) { new (memory) Layout(); },
          .destroy = [](void* value) { static_cast<Layout*>(value)->~Layout(); },
          .assign = [](void* to,
                       const void* from) { *static_cast<Layout*>(to) = *static_cast<const Layout*>(from); }};
}

template <class T>
constexpr Kind KindOf() {
  if (std::is_same_v<T, bool>) return Kind::Bool;
  if (std::is_integral_v<T>) return Kind::Integer;
  if (std::is_same_v<T, float>) return Kind::Float;
  if (std::is_same_v<T, double>) return Kind::Double;
  if (std::is_same_v<T, std::string>) return Kind::String;
  if (std::is_enum_v<T>) return Kind::Enum;
  if (std::is_base_of_v<RefBase, T>) return Kind::Object;
  if (std::is_same_v<T, const Class*>) return Kind::Class;
  if (kIsA<T, std::optional>) return Kind::Optional;
  if (kIsA<T, std::vector>) return Kind::List;
  if (requires { typename T::mapped_type; }) return Kind::Map;
  if (std::is_base_of_v<DelegateBase, T>) return Kind::Delegate;
  if (std::is_same_v<T, Any>) return Kind::Any;
  return Kind::Struct;
}

template <class T>
constexpr Type MakeType() {
  constexpr Kind kind = KindOf<T>();
  using Layout = std::conditional_t<kind == Kind::Object, RefBase,
                                    std::conditional_t<kind == Kind::Delegate, DelegateBase, T>>;
  static_assert(sizeof(Layout) == sizeof(T));

  Type type = TypeWithLayout<Layout>(kind);
  if constexpr (kind == Kind::Integer) {
    type.isSigned = std::is_signed_v<T>;
  } else if constexpr (kind == Kind::Enum) {
    type.isSigned = std::is_signed_v<std::underlying_type_t<T>>;
    type.described = &ClassOf<T>;
  } else if constexpr (kind == Kind::Struct) {
    static_assert(std::is_class_v<T>, "A raw pointer cannot be described: use Ref or std::string");
    type.described = &ClassOf<T>;
  } else if constexpr (kind == Kind::Object) {
    type.described = &ClassOf<typename T::Pointee>;
  } else if constexpr (kind == Kind::Optional) {
    type.element = &kType<typename T::value_type>;
    type.optional = &kOptionalAccess<T>;
  } else if constexpr (kind == Kind::List) {
    type.element = &kType<typename T::value_type>;
    type.list = &kListAccess<T>;
  } else if constexpr (kind == Kind::Map) {
    type.key = &kType<typename T::key_type>;
    type.element = &kType<typename T::mapped_type>;
    type.map = &kMapAccess<T>;
  } else if constexpr (kind == Kind::Delegate) {
    type.signature = SignatureOf(static_cast<const T*>(nullptr));
  }
  return type;
}

}  // namespace detail

/// There is one `Type` for each C++ type, so their addresses can be compared.
template <class T>
constexpr const Type& TypeOf() {
  return detail::kType<T>;
}

/// Assigns a value of one type to one of another where that is natural: between numbers, between references
/// when the object fits, into and out of optionals and `Any`, and element by element. False when it is not.
bool Convert(const Type& fromType, const void* from, const Type& toType, void* to);

}  // namespace engine
