/*
 * Copies objects together with the references among them. `CopyTree` first creates every object
 * and component of a tree and notes each pair in `m_copies`; `CopyMembers` then fills in the saved
 * members and turns references to originals into references to their copies. Two passes are needed
 * because a component may refer to one that is created after it. `InstantiateObject` runs both,
 * then places the result in a scene or under a parent.
 */
#include "engine/scene/cloner.h"

#include "engine/scene/scene.h"

namespace engine {
namespace {

// Looks through containers to what they hold, so that `Remap` can pass over a list of numbers
// without visiting its elements.
bool MayHoldReferences(const Type& type) {
  if (type.element) return MayHoldReferences(*type.element);
  return type.kind == Kind::Object || type.kind == Kind::Struct;
}

}  // namespace

Ref<GameObject> Cloner::CopyTree(const GameObject& original) {
  const auto copy = GameObject::CreateTemplate(original.name());
  copy->m_tag = original.m_tag;
  copy->m_layer = original.m_layer;
  copy->m_activeSelf = original.m_activeSelf;
  m_copies[&original] = copy;

  for (const auto& component : original.components()) {
    m_copies[component.get()] = copy->AddComponent(component->GetClass());
    m_components.push_back(component);
  }
  for (const auto& child : original.transform()->children()) {
    CopyTree(*child->gameObject())->transform()->SetParent(copy->transform(), false);
  }
  return copy;
}

void Cloner::CopyMembers() {
  for (const auto& component : m_components) CopySaved(*component, *CopyOf(component));
}

// Whatever was not copied, null included, comes back as it is, so the copy shares objects outside
// the tree with the original.
Ref<Object> Cloner::CopyOf(const Ref<Object>& original) const {
  const auto found = m_copies.find(original.get());
  return found == m_copies.end() ? original : found->second;
}

Ref<Object> Cloner::CopyLoose(Object& original) {
  const auto copy = original.GetClass().Create();
  if (!copy) throw Error("A " + original.GetClass().name() + " cannot be copied");
  // Noted before the members are copied: a record that leads back to itself then finds this copy
  // instead of being copied without end.
  m_copies[&original] = copy;
  copy->SetName(original.name());
  CopySaved(original, *copy);
  return copy;
}

void Cloner::CopySaved(Object& from, Object& to) {
  for (const Member* member : from.GetClass().members()) {
    if (!(member->use & kSaved)) continue;
    // A member with an address is read straight into the copy and corrected there. Others go
    // through a temporary value, corrected before `Write` so that the copy is never handed a
    // reference to an original that has a copy.
    if (void* place = member->Address(SelfOf(to))) {
      member->Read(SelfOf(from), place);
      Remap(*member->type, place);
    } else {
      Any value = Any::Default(*member->type);
      member->Read(SelfOf(from), value.data());
      Remap(*member->type, value.data());
      member->Write(SelfOf(to), value.data());
    }
  }
}

void Cloner::Remap(const Type& type, void* value) {
  if (!MayHoldReferences(type)) return;
  switch (type.kind) {
    case Kind::Object: {
      auto& reference = *static_cast<RefBase*>(value);
      Object* target = reference.object();
      // Records are copied along with their owner, but once each: two references to one record
      // lead to one copy. Other objects are only looked up.
      const bool isNewRecord = dynamic_cast<Record*>(target) && !m_copies.contains(target);
      reference = isNewRecord ? CopyLoose(*target) : CopyOf(target);
      break;
    }
    case Kind::Struct:
      for (const Member* member : type.described().members()) {
        if ((member->use & kSaved) && member->locate) Remap(*member->type, member->Address(value));
      }
      break;
    case Kind::Optional:
      if (void* held = type.optional->value(value)) Remap(*type.element, held);
      break;
    case Kind::List:
      for (std::size_t i = 0; i < type.list->size(value); ++i) Remap(*type.element, type.list->at(value, i));
      break;
    case Kind::Map:
      // Only the elements are corrected; the keys stay as they were read.
      for (const auto& [key, element] : type.map->entries(value)) Remap(*type.element, element);
      break;
    default:
      break;
  }
}

void Cloner::Place(const Ref<GameObject>& copy, Scene& scene) {
  copy->LeaveTemplate();
  scene.AddRoot(copy);
}

void Cloner::Wake(const Ref<GameObject>& copy) {
  if (copy) copy->RefreshActivity();
}

void Cloner::Attach(const Ref<GameObject>& copy, const Ref<Transform>& parent, bool keepWorld) {
  // `CopyTree` makes templates, and a copy put under a template remains one.
  if (!parent->gameObject()->isTemplate()) copy->LeaveTemplate();
  copy->transform()->SetParent(parent, keepWorld);
}

Ref<Object> InstantiateObject(const Ref<Object>& original, const Ref<Transform>& parent, bool keepWorld) {
  if (!original) throw MissingObject("There is nothing to instantiate");
  const auto component = original.As<Component>();
  const auto root = component ? component->gameObject() : original.As<GameObject>();
  Cloner cloner;
  // Neither a game object nor a component: there is nothing to place, so `parent` and `keepWorld`
  // play no part.
  if (!root) return cloner.CopyLoose(*original);

  const auto copy = cloner.CopyTree(*root);
  cloner.CopyMembers();
  // `CopyMembers` brought over local values, which lose their meaning without the old parent. A
  // child at 2 under an unrotated, unscaled parent at 10 gets 12. This comes before `Attach`,
  // which sets the new parent.
  if (const auto source = root->transform(); source->parent() && (keepWorld || !parent)) {
    copy->transform()->SetLocalPosition(source->position());
    copy->transform()->SetLocalRotation(source->rotation());
    if (keepWorld) copy->transform()->SetLocalScale(source->lossyScale());
  }

  if (parent) {
    Cloner::Attach(copy, parent, keepWorld);
  } else {
    Cloner::Place(copy, *Scenes::Active());
    Cloner::Wake(copy);
  }
  // For a component the whole game object was copied, and this answers the matching component in
  // the copy.
  return cloner.CopyOf(original);
}

}  // namespace engine
