/*
 * Finds the storage behind a script's view: its own copy, a member of an object or struct, or an
 * element of a container. Places form a chain, and locating one first locates its parent. A change
 * goes through `Locate`, then the write, then `Commit`, as in `Assign`.
 */
#include "engine/script/bridge/place.h"

namespace engine::lua {
namespace {

class CopyPlace final : public Place {
 public:
  CopyPlace(const Type& type, const void* value) : Place(type), m_value(Any::Copy(type, value)) {}

  void* Locate() override { return m_value.data(); }

 private:
  Any m_value;
};

class MemberPlace final : public Place {
 public:
  MemberPlace(RefBase owner, Pointer parent, const Member& member)
      : Place(*member.type), m_owner(std::move(owner)), m_parent(std::move(parent)), m_member(member) {}

  std::string Name() const override { return m_member.FullName(); }

  void* Locate() override {
    if (m_member.locate) return m_member.Address(Self());
    // Reading into a local first keeps the previous value if the getter throws.
    Any value = Any::Default(type());
    m_member.Read(Self(), value.data());
    m_propertyValue = std::move(value);
    return m_propertyValue.data();
  }

  void Commit() override {
    // The setter gets a copy, because a `Locate` of this place during the call would replace
    // `m_propertyValue`.
    if (!m_member.locate) m_member.Write(Self(), Any(m_propertyValue).data());
  }

 private:
  void* Self() const {
    if (m_parent) return m_parent->Locate();
    // A static member goes on without an owner; for others an empty owner means a destroyed
    // object.
    if (!m_owner && !m_member.isStatic) ThrowDestroyed(m_member);
    return m_owner.object();
  }

  RefBase m_owner;
  Pointer m_parent;
  const Member& m_member;
  Any m_propertyValue;
};

class ElementPlace final : public Place {
 public:
  // The base reads `parent` before the member initializer moves it away.
  ElementPlace(Pointer parent, Any key)
      : Place(*parent->type().element), m_parent(std::move(parent)), m_key(std::move(key)) {}

  void* Locate() override {
    void* element = Find(m_parent->type(), m_parent->Locate());
    if (!element) throw Error(m_parent->Name() + " no longer has this element");
    return element;
  }

  void Commit() override { m_parent->Commit(); }

 private:
  void* Find(const Type& type, void* container) const {
    if (type.map) return type.map->find(container, m_key.data());
    const auto index = m_key.As<std::size_t>();
    // The index is checked at each use, since the list may have shrunk: index 3 is gone once 3
    // elements remain.
    return index < type.list->size(container) ? type.list->at(container, index) : nullptr;
  }

  Pointer m_parent;
  Any m_key;
};

}  // namespace

Place::Pointer Place::OfCopy(const Type& type, const void* value) {
  return std::make_shared<CopyPlace>(type, value);
}

Place::Pointer Place::OfMember(const RefBase& owner, const Member& member) {
  return std::make_shared<MemberPlace>(owner, nullptr, member);
}

Place::Pointer Place::OfMember(Pointer parent, const Member& member) {
  return std::make_shared<MemberPlace>(RefBase(), std::move(parent), member);
}

Place::Pointer Place::OfElement(Pointer parent, Any key) {
  return std::make_shared<ElementPlace>(std::move(parent), std::move(key));
}

void Place::Assign(const void* value) {
  m_type.assign(Locate(), value);
  Commit();
}

void ThrowDestroyed(const Member& member) {
  throw MissingObject(member.FullName() + ": the object has been destroyed");
}

}  // namespace engine::lua
