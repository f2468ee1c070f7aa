/*
 * Keeps the descriptions of classes and answers questions about them by type or by name. A
 * `ClassEditor` fills in a `Class`, and each new class or member raises the registry's revision. A
 * `Class` keeps an index of its base and of all members, inherited ones included, and rebuilds it
 * on the next question after the revision has moved. Descriptions may therefore come in any order.
 * The registry's pointers are plain ones, to classes that are created here and not deleted.
 */
#include "engine/core/class.h"

#include <cxxabi.h>

#include <algorithm>
#include <map>
#include <set>
#include <typeindex>
#include <unordered_map>

#include "engine/core/text.h"

namespace engine {
namespace {

struct Registry {
  std::unordered_map<std::type_index, const Class*> byType;
  std::map<std::string, const Class*, std::less<>> byName;
  std::set<const void*> usedDescribers;
  /// Goes up with every change, since a class may be described after one that derives from it.
  unsigned revision = 1;
};

Registry& TheRegistry() {
  // Never destroyed, so that it can still be used while other statics are torn down at exit.
  static auto& registry = *new Registry;
  return registry;
}

/// "engine::Outer::Inner" becomes "Outer.Inner": namespaces are told from classes by their small letter.
std::string PlainName(const std::type_info& type) {
  // The demangler allocates with `malloc`, hence `std::free`.
  const std::unique_ptr<char, void (*)(void*)> full(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), std::free);
  const std::string_view name = full.get();
  // Template arguments are cut off first, as they may contain "::" themselves.
  auto scopes = text::Split(name.substr(0, name.find('<')), "::");
  while (scopes.size() > 1 && !std::isupper(scopes.front().front())) scopes.erase(scopes.begin());
  return text::Join(scopes, ".");
}

/// The nearest described class among the type and its bases. The compiler's own records give the bases, so a
/// description can never disagree with its class.
const Class* FindDescribed(const std::type_info& type, bool withItself) {
  const auto& byType = TheRegistry().byType;
  // `withItself` is false when a class looks for its base, or it would find itself.
  if (const auto found = byType.find(type); withItself && found != byType.end()) return found->second;

  // The C++ ABI uses this record for a single, public, non-virtual base, and the one below for
  // other kinds of inheritance.
  if (const auto* single = dynamic_cast<const abi::__si_class_type_info*>(&type)) {
    return FindDescribed(*single->__base_type, true);
  }
  if (const auto* several = dynamic_cast<const abi::__vmi_class_type_info*>(&type)) {
    // The array is declared with one element, but the record holds as many as its count says.
    for (const auto& base : std::span(&several->__base_info[0], several->__base_count)) {
      const Class* found = FindDescribed(*base.__base_type, true);
      // Bases are searched depth first in the order they are declared. One that leads to no object
      // class, such as a plain interface, is passed over.
      if (found && found->form() == Class::Form::Object) return found;
    }
  }
  return nullptr;
}

}  // namespace

// What a class works out from its own members and its base. Revision 0 is never current, as the
// registry starts at 1, so the first question fills it.
struct Class::Index {
  unsigned revision = 0;
  const Class* base = nullptr;
  std::vector<const Member*> members;
  std::unordered_map<std::string_view, const Member*> byName;
};

Class::Class() : m_index(std::make_unique<Index>()) {}
Class::~Class() = default;

const Class::Index& Class::index() const {
  Index& index = *m_index;
  if (index.revision == TheRegistry().revision) return index;

  // Describing `Object` may itself raise the revision, so it has to happen before the revision is
  // noted below.
  if (m_form == Form::Object) ClassOf<Object>();
  index.revision = TheRegistry().revision;
  index.base = m_form == Form::Object ? FindDescribed(*m_typeInfo, false) : nullptr;

  // Inherited members come first, and an own member replaces the inherited one of the same name. A
  // base with a and b and a class with b and c give a, then the class's own b and c.
  std::vector<const Member*> members =
      index.base ? index.base->index().members : std::vector<const Member*>();
  for (const auto& own : m_members) {
    std::erase_if(members, [&](const Member* inherited) { return inherited->name == own->name; });
    members.push_back(own.get());
  }
  // Left alone when nothing changed: somebody may be walking the list while another class is first used.
  if (members != index.members) {
    index.members = std::move(members);
    for (const Member* member : index.members) index.byName[member->name] = member;
  }
  return index;
}

const Class* Class::base() const {
  return index().base;
}

// Compares addresses, as a type has one description. Classes in between that are not described are
// skipped by `base`.
bool Class::Is(const Class& other) const {
  for (const Class* ancestor = this; ancestor; ancestor = ancestor->base()) {
    if (ancestor == &other) return true;
  }
  return false;
}

const Member* Class::Find(std::string_view name) const {
  const auto& byName = index().byName;
  const auto found = byName.find(name);
  return found == byName.end() ? nullptr : found->second;
}

std::span<const Member* const> Class::members() const {
  return index().members;
}

// Finds a class only once it has been published, unlike a search by type.
const Class* Class::Named(std::string_view name) {
  const auto& byName = TheRegistry().byName;
  const auto found = byName.find(name);
  return found == byName.end() ? nullptr : found->second;
}

// In the order of their names, as the map is sorted.
std::vector<const Class*> Class::Registered() {
  std::vector<const Class*> classes;
  for (const auto& [name, described] : TheRegistry().byName) classes.push_back(described);
  return classes;
}

const Class& ClassEditor::NewClass(const std::type_info& type, Class::Form form, const Type* valueType,
                                   Ref<Object> (*create)()) {
  auto* described = new Class;
  described->m_name = PlainName(type);
  described->m_form = form;
  described->m_typeInfo = &type;
  described->m_valueType = valueType;
  described->m_create = create;
  // Known by type from here on, but by name only after `Publish`, which leaves time for `SetName`.
  TheRegistry().byType[type] = described;
  // A class that derives from this one may have been indexed already, with a more distant base.
  ++TheRegistry().revision;
  return *described;
}

const Class& ClassEditor::StaticClass(const char* name) {
  // Several describers can add to one static class by giving the same name.
  if (const Class* known = Class::Named(name)) return *known;
  auto* described = new Class;
  described->m_name = name;
  ClassEditor(*described).Publish();
  return *described;
}

bool ClassEditor::FirstUse(const void* describe) {
  return TheRegistry().usedDescribers.insert(describe).second;
}

void ClassEditor::Publish() {
  // `emplace` leaves an existing entry alone, so publishing a class twice is harmless and only a
  // different class of that name throws.
  if (TheRegistry().byName.emplace(m_class.m_name, &m_class).first->second != &m_class) {
    throw Error("Two classes are named " + m_class.m_name);
  }
}

// Has to come before `Publish`, since the registry files the class under the name it has then.
void ClassEditor::SetName(const char* name) {
  m_class.m_name = name;
}

void ClassEditor::AddEnumerator(Enumerator enumerator) {
  m_class.m_enumerators.push_back(enumerator);
}

Member& ClassEditor::AddMember(const char* name, Use use, bool isStatic) {
  // Looks at the class's own members only; sharing a name with an inherited one is how a member
  // overrides it.
  for (const auto& member : m_class.m_members) {
    if (member->name == name) throw Error(member->FullName() + " is described twice");
  }
  // Makes this class, and those that derive from it, rebuild their index.
  ++TheRegistry().revision;
  m_latestMember =
      m_class.m_members
          .emplace_back(new Member{.name = name, .owner = &m_class, .use = use, .isStatic = isStatic})
          .get();
  return *m_latestMember;
}

void ClassEditor::AddField(const char* name, Use use, bool isStatic, const Type& type, Locate locate,
                           Target place) {
  Member& field = AddMember(name, use, isStatic);
  field.type = &type;
  field.locate = locate;
  field.place = place;
}

void ClassEditor::AddProperty(const char* name, Use use, bool isStatic, const Callable& getter,
                              const Callable& setter) {
  Member& property = AddMember(name, use, isStatic);
  // The getter decides the type, and the setter is held to it below.
  property.type = getter.signature->result;
  property.getter = getter;
  property.setter = setter;

  if (!property.type || !getter.signature->parameters.empty()) {
    throw Error("The getter of " + property.FullName() + " must take nothing and answer a value");
  }
  // Loading a saved value has to be able to write it back.
  if (!setter && (use & kSaved)) throw Error(property.FullName() + " is saved, so it needs a setter");
  if (setter && (setter.signature->result || setter.signature->parameters.size() != 1 ||
                 setter.signature->parameters[0].type != property.type)) {
    throw Error("The setter of " + property.FullName() +
                " must take what the getter answers, and answer nothing");
  }
}

void ClassEditor::AddMethod(const char* name, Use use, bool isStatic, const Callable& overload) {
  // The same name again adds an overload, under the `use` given with the first. A field of that
  // name, or a method that differs in being static, goes to `AddMember` instead, which throws.
  const auto known = std::ranges::find_if(m_class.m_members, [&](const auto& member) {
    return member->name == name && member->isMethod() && member->isStatic == isStatic;
  });
  Member& method = known != m_class.m_members.end() ? **known : AddMember(name, use, isStatic);
  // `SetDefaults` applies to this overload until another overload or constructor is added.
  m_latest = &method.overloads.emplace_back(overload);
  m_latestMember = &method;
}

void ClassEditor::AddConstant(const char* name, const Any& value) {
  Member& constant = AddMember(name, kScript, true);
  constant.type = value.type();
  constant.constant = value;
}

void ClassEditor::SetNote(const char* note) {
  if (!m_latestMember) throw Error("A note of " + m_class.name() + " follows no member");
  m_latestMember->note = note;
}

void ClassEditor::AddConstructor(const Callable& constructor) {
  m_latest = &m_class.m_constructors.emplace_back(constructor);
}

void ClassEditor::SetDefaults(std::initializer_list<Any> defaults) {
  // Defaults need a method or constructor before them, and may not outnumber its parameters.
  if (!m_latest || defaults.size() > m_latest->signature->parameters.size()) {
    throw Error(m_class.m_name + " has defaults without parameters");
  }
  // The class keeps the values, since the list passed in does not outlive the call.
  m_latest->defaults = m_class.m_defaults.emplace_back(defaults);
}

void RegisterStatic(const char* name, void (*describe)(StaticBuilder&)) {
  // Told apart by the function's address, so registering the same describer again adds no member
  // twice.
  if (!ClassEditor::FirstUse(reinterpret_cast<const void*>(describe))) return;
  StaticBuilder builder(ClassEditor::StaticClass(name));
  describe(builder);
}

const Class& detail::NearestClass(const std::type_info& type) {
  const Class* nearest = FindDescribed(type, true);
  // An object whose own class is not described is treated as its nearest described ancestor, and
  // as a plain `Object` if there is none.
  return nearest ? *nearest : ClassOf<Object>();
}

}  // namespace engine
