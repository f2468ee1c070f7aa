#pragma once

#include <typeinfo>

#include "engine/core/class_thunks.h"
#include "engine/core/member.h"

namespace engine {

struct Enumerator {
  const char* name;
  std::int64_t value;
};

/// The one description of a class, a struct, an enumeration or a namespace of static members. It serves
/// templates, JSON, cloning, messages, animation and scripts. Descriptions live as long as the process.
class Class {
 public:
  enum class Form { Object, Struct, Enum, Static };

  /// Without namespaces; a nested class is "Outer.Inner".
  const std::string& name() const { return m_name; }
  Form form() const { return m_form; }
  /// The type of a struct's or an enumeration's values.
  const Type* valueType() const { return m_valueType; }

  /// The nearest described base of an object class, found from the C++ class itself.
  const Class* base() const;
  /// Whether this is `other` or derives from it.
  bool Is(const Class& other) const;
  bool Describes(const std::type_info& type) const { return m_typeInfo && *m_typeInfo == type; }

  /// A new default-constructed object; nothing when the class has no such constructor.
  Ref<Object> Create() const { return m_create ? m_create() : nullptr; }

  /// The member of that name, own or inherited; null when there is none.
  const Member* Find(std::string_view name) const;
  /// Own and inherited members, those of bases first, each in the order of its description.
  std::span<const Member* const> members() const;
  /// What scripts may construct it with.
  std::span<const Callable> constructors() const { return m_constructors; }
  std::span<const Enumerator> enumerators() const { return m_enumerators; }

  /// The registered class of that name, or null.
  static const Class* Named(std::string_view name);
  /// Every registered class, ordered by name.
  static std::vector<const Class*> Registered();

 private:
  friend class ClassEditor;
  struct Index;
  Class();
  ~Class();
  const Index& index() const;

  std::string m_name;
  Form m_form = Form::Static;
  const std::type_info* m_typeInfo = nullptr;
  const Type* m_valueType = nullptr;
  Ref<Object> (*m_create)() = nullptr;
  std::vector<std::unique_ptr<Member>> m_members;
  std::vector<Callable> m_constructors;
  std::vector<Enumerator> m_enumerators;
  std::vector<std::vector<Any>> m_defaults;
  std::unique_ptr<Index> m_index;
};

/// The part of `ClassBuilder` that is compiled once.
class ClassEditor {
 public:
  explicit ClassEditor(const Class& edited) : m_class(const_cast<Class&>(edited)) {}

  static const Class& NewClass(const std::type_info& type, Class::Form form, const Type* valueType,
                               Ref<Object> (*create)());
  /// The registered namespace of that name, made when it is new.
  static const Class& StaticClass(const char* name);

  /// True the first time that it is asked about `describe`.
  static bool FirstUse(const void* describe);

  /// Lets `Class::Named` find the class. Two classes cannot share a name.
  void Publish();
  void SetName(const char* name);
  void AddEnumerator(Enumerator enumerator);

 protected:
  using Locate = void* (*)(const Target&, void*);
  void AddField(const char* name, Use use, bool isStatic, const Type& type, Locate locate, Target place);
  void AddProperty(const char* name, Use use, bool isStatic, const Callable& getter, const Callable& setter);
  void AddMethod(const char* name, Use use, bool isStatic, const Callable& overload);
  void AddConstant(const char* name, const Any& value);
  void AddConstructor(const Callable& constructor);
  void SetDefaults(std::initializer_list<Any> defaults);
  void SetNote(const char* note);

 private:
  Member& AddMember(const char* name, Use use, bool isStatic);

  Class& m_class;
  Callable* m_latest = nullptr;
  Member* m_latestMember = nullptr;
};

/// Describes `T`, in its `static void Describe(ClassBuilder<T>& type)`. Inherited members need no mention.
///
/// Wherever a member function is expected, a lambda without captures that takes `T&` first does as well,
/// which is also the way to pick one of several overloads. Describing a name again adds an overload.
template <class T>
class ClassBuilder : ClassEditor {
 public:
  using ClassEditor::ClassEditor;

  /// In place of the name of the C++ class.
  ClassBuilder& Name(const char* name) {
    SetName(name);
    return *this;
  }

  /// A data member, or a lambda that answers a reference to one.
  template <class F>
  ClassBuilder& Field(const char* name, F field, Use use = kSaved | kScript) {
    using Place = detail::FieldPlace<T, decltype(detail::Plain(field))>;
    AddField(name, use, false, TypeOf<typename Place::Value>(), &Place::Locate,
             detail::Pack(detail::Plain(field)));
    return *this;
  }

  /// A delegate that scripts add to, remove from or assign.
  template <class F>
  ClassBuilder& Event(const char* name, F event) {
    return Field(name, event, kScript);
  }

  template <class Get>
  ClassBuilder& Property(const char* name, Get getter, Use use = kScript) {
    AddProperty(name, use, false, detail::Bind<T>(detail::Plain(getter)), {});
    return *this;
  }

  /// The setter of a saved property is also called while a template is loaded or cloned, before `Awake`.
  template <class Get, class Set>
  ClassBuilder& Property(const char* name, Get getter, Set setter, Use use = kScript) {
    AddProperty(name, use, false, detail::Bind<T>(detail::Plain(getter)),
                detail::Bind<T>(detail::Plain(setter)));
    return *this;
  }

  /// Give `kInternal` to a method that only messages and delayed calls reach.
  template <class F>
  ClassBuilder& Method(const char* name, F method, Use use = kScript) {
    AddMethod(name, use, false, detail::Bind<T>(detail::Plain(method)));
    return *this;
  }

  template <class F>
  ClassBuilder& Static(const char* name, F function) {
    AddMethod(name, kScript, true, detail::Bind<void>(detail::Plain(function)));
    return *this;
  }

  /// A variable or an event, given by a function that answers a reference to it (usually into a slot).
  template <class F>
  ClassBuilder& StaticField(const char* name, F locate) {
    using Place = detail::FieldPlace<void, decltype(+locate)>;
    AddField(name, kScript, true, TypeOf<typename Place::Value>(), &Place::Locate, detail::Pack(+locate));
    return *this;
  }

  template <class Get>
  ClassBuilder& StaticProperty(const char* name, Get getter) {
    AddProperty(name, kScript, true, detail::Bind<void>(+getter), {});
    return *this;
  }

  template <class Get, class Set>
  ClassBuilder& StaticProperty(const char* name, Get getter, Set setter) {
    AddProperty(name, kScript, true, detail::Bind<void>(+getter), detail::Bind<void>(+setter));
    return *this;
  }

  ClassBuilder& Constant(const char* name, const Any& value) {
    AddConstant(name, value);
    return *this;
  }

  /// Lets scripts call the C++ constructor that takes `A...`.
  template <class... A>
  ClassBuilder& Constructor() {
    if constexpr (std::is_base_of_v<Object, T>) {
      return Constructor([](A... arguments) { return New<T>(arguments...); });
    } else {
      return Constructor([](A... arguments) { return T(arguments...); });
    }
  }

  /// Lets scripts construct with a function that answers the new value.
  template <class F>
  ClassBuilder& Constructor(F make) {
    AddConstructor(detail::Bind<void>(+make));
    return *this;
  }

  /// Values for the last parameters of the method or constructor just described. Trailing optionals need
  /// none.
  ClassBuilder& Defaults(std::initializer_list<Any> defaults) {
    SetDefaults(defaults);
    return *this;
  }

  /// Explains the member just described to those who write scripts: what its arguments mean, or what
  /// happens without it. The reference shows it under the class's members.
  ClassBuilder& Note(const char* note) {
    SetNote(note);
    return *this;
  }
};

/// Describes a namespace that scripts see as a static class.
using StaticBuilder = ClassBuilder<void>;

namespace detail {

/// The description of the type, or of the nearest of its bases that has one.
const Class& NearestClass(const std::type_info& type);

template <class T>
const Class& Declare() {
  if constexpr (!std::is_base_of_v<Object, T>) {
    const auto form = std::is_enum_v<T> ? Class::Form::Enum : Class::Form::Struct;
    return ClassEditor::NewClass(typeid(T), form, &TypeOf<T>(), nullptr);
  } else if constexpr (std::is_default_constructible_v<T>) {
    return ClassEditor::NewClass(typeid(T), Class::Form::Object, nullptr,
                                 []() -> Ref<Object> { return New<T>(); });
  } else {
    return ClassEditor::NewClass(typeid(T), Class::Form::Object, nullptr, nullptr);
  }
}

}  // namespace detail

/// The description of `T`, made on first use.
template <class T>
const Class& ClassOf() {
  static const Class* described = nullptr;
  if (!described) {
    described = &detail::Declare<T>();
    if constexpr (requires { static_cast<void (*)(ClassBuilder<T>&)>(&T::Describe); }) {
      ClassBuilder<T> builder(*described);
      T::Describe(builder);
    }
  }
  return *described;
}

/// Makes the classes known by name, to templates and as globals of scripts. All registering may be repeated.
template <class... T>
void Register() {
  (ClassEditor(ClassOf<T>()).Publish(), ...);
}

/// Registers a type that cannot have a `Describe` of its own, or adds members that need a later module.
template <class T>
void Register(void (*describe)(ClassBuilder<T>&)) {
  if (ClassEditor::FirstUse(reinterpret_cast<const void*>(describe))) {
    ClassBuilder<T> builder(ClassOf<T>());
    describe(builder);
  }
  Register<T>();
}

/// Registers a namespace as a static class. Several functions may each describe a part of one.
void RegisterStatic(const char* name, void (*describe)(StaticBuilder&));

template <class E>
struct NamedValue {
  const char* name;
  E value;
};

/// `name` is needed only where it differs from the C++ name.
template <class E>
void RegisterEnum(std::initializer_list<NamedValue<E>> values, const char* name = nullptr) {
  if (!ClassOf<E>().enumerators().empty()) return;
  ClassEditor editor(ClassOf<E>());
  if (name) editor.SetName(name);
  for (const auto& named : values) editor.AddEnumerator({named.name, static_cast<std::int64_t>(named.value)});
  editor.Publish();
}

}  // namespace engine
