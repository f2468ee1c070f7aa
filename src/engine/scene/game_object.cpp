/*
 * Creates game objects, keeps their activity in step with the tree, finds them and their
 * components, and takes them apart. `Create` starts from a template and brings it into the world,
 * and activity then flows down from the parent: `RefreshActivity` first settles the flags of the
 * whole subtree and only then lets components run their hooks. Searches and messages share `Walk`.
 * Hooks and messages may change or destroy anything, so the loops that call them work on lists
 * collected beforehand and skip references that have become null. Destruction runs the hooks while
 * the tree is whole, and detaches and retires it afterwards.
 */
#include "engine/scene/game_object.h"

#include <algorithm>

#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/search_members.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

/// Shows `visit` the objects that a search covers, until it answers true.
template <class Visit>
bool Walk(const GameObject& object, Search search, const Visit& visit) {
  const Transform& transform = *object.transform();
  switch (search) {
    case Search::Self:
      return visit(object);
    case Search::ActiveParents:
    case Search::AllParents:
      // An object that is switched off is passed over, but the climb goes on above it. Among
      // children, by contrast, a switched-off object hides its whole subtree.
      if ((search == Search::AllParents || object.activeSelf()) && visit(object)) return true;
      return transform.parent() && Walk(*transform.parent()->gameObject(), search, visit);
    case Search::ActiveChildren:
    case Search::AllChildren:
      break;
  }
  // The starting object is shown even if it is switched off itself; `ActiveChildren` tests only
  // the descendants.
  if (visit(object)) return true;
  for (int i = 0; i < transform.childCount(); ++i) {
    const auto child = transform.GetChild(i)->gameObject();
    if ((search == Search::AllChildren || child->activeSelf()) && Walk(*child, search, visit)) return true;
  }
  return false;
}

// Starting from active roots and leaving out switched-off children means that whatever is visited
// is active in the hierarchy. An answer of true ends the walk through all scenes, not just the
// current one.
template <class Visit>
void WalkActiveObjects(const Visit& visit) {
  for (const auto& scene : Scenes::Everything()) {
    for (const auto& root : scene->roots()) {
      if (root->activeInHierarchy() && Walk(*root, Search::ActiveChildren, visit)) return;
    }
  }
}

// Matches the first name against the object itself and the rest against its children. For "A/B/C",
// an object named A hands "B/C" to each child in turn; if the first B has no C, a second B is
// still tried.
Ref<GameObject> FindActiveBelow(const GameObject& object, std::string_view path) {
  const std::size_t slash = path.find('/');
  if (!object.activeInHierarchy() || object.name() != path.substr(0, slash)) return nullptr;
  if (slash == path.npos) return const_cast<GameObject*>(&object);
  for (const auto& child : object.transform()->children()) {
    if (auto found = FindActiveBelow(*child->gameObject(), path.substr(slash + 1))) return found;
  }
  return nullptr;
}

// True only if no overload has parameters. With a mix of overloads the arguments are passed on.
bool TakesNothing(const Member& method) {
  return std::ranges::all_of(method.overloads,
                             [](const Callable& c) { return c.signature->parameters.empty(); });
}

}  // namespace

Ref<GameObject> GameObject::CreateTemplate(std::string name) {
  Slot<World>();
  const Ref<GameObject> object = new GameObject;
  detail::Adopt(*object);
  object->SetName(std::move(name));
  object->m_transform = New<Transform>();
  object->m_transform->m_gameObject = object;
  // The transform has to be the first component, an order that users of `components()` rely on.
  object->m_components.push_back(object->m_transform);
  return object;
}

Ref<GameObject> GameObject::Create(std::string name, const Ref<Transform>& parent) {
  const auto object = CreateTemplate(std::move(name));
  // Must come before `SetParent`, which throws between a template and a scene. Under a parent that
  // is in a template, the new object stays a template part.
  if (!parent || !parent->gameObject()->isTemplate()) object->LeaveTemplate();
  if (parent) {
    object->m_layer = parent->gameObject()->layer();
    object->m_transform->SetParent(parent, false);
  } else {
    Scenes::Active()->AddRoot(object);
    object->RefreshActivity();
  }
  return object;
}

Ref<GameObject> GameObject::Find(std::string_view path) {
  const bool fromRoot = path.starts_with('/');
  path.remove_prefix(fromRoot);
  Ref<GameObject> found;
  WalkActiveObjects([&](const GameObject& object) {
    // For "/A/B" the path is now "A/B" and only roots are tried. For "A/B" each active object
    // visited may be the A.
    if (!fromRoot || !object.transform()->parent()) found = FindActiveBelow(object, path);
    return static_cast<bool>(found);
  });
  return found;
}

std::vector<Ref<GameObject>> GameObject::FindWithTag(std::string_view tag) {
  std::vector<Ref<GameObject>> found;
  WalkActiveObjects([&](const GameObject& object) {
    if (object.tag() == tag) found.push_back(const_cast<GameObject*>(&object));
    return false;
  });
  return found;
}

// Only the root of a template ends by losing its last reference; its parts must not outlive it.
GameObject::~GameObject() {
  RetireTree();
}

Ref<Scene> GameObject::scene() const {
  // Only the root knows its scene, so moving a subtree leaves nothing to update in its
  // descendants.
  return m_transform->root()->gameObject()->m_scene.Lock();
}

void GameObject::SetActive(bool active) {
  m_activeSelf = active;
  RefreshActivity();
}

void GameObject::SetLayer(int layer) {
  // Checked here because script can set the layer too. Children keep their own layers.
  if (layer < 0 || layer >= Layers::kCount) throw Error(fmt::format("There is no layer {}", layer));
  m_layer = layer;
}

Ref<Component> GameObject::AddComponent(const Class& type) {
  if (m_beingDestroyed) throw Error("\"" + name() + "\" is being destroyed");
  // A request for a plain transform, or for a kind that the present one already is, is answered
  // with the present one, so an object never has two.
  if (type.Is(ClassOf<Transform>()) && m_transform->GetClass().Is(type)) return m_transform;

  const auto component = type.Is(ClassOf<Component>()) ? type.Create().As<Component>() : nullptr;
  if (!component) throw Error(type.name() + " is not a component that can be added");
  // Needed before `Refresh`, which treats a component without an object as inactive and would not
  // wake it.
  component->m_gameObject = this;

  if (const auto transform = component.As<Transform>()) {
    ReplaceTransform(transform);
    // Answers the member and not the local reference, since the identities have been swapped and
    // `m_transform` now leads to the successor.
    return m_transform;
  }
  // Listed before it wakes, so a search made from its `Awake` already finds it.
  m_components.push_back(component);
  component->Refresh();
  return component;
}

// Puts a special kind of transform in the plain one's place. `m_transform` and the component list
// are not assigned: `SwapIdentities` makes the existing references lead to the successor.
void GameObject::ReplaceTransform(const Ref<Transform>& successorRef) {
  // Plain C++ references, because `m_transform` leads to another object after the swap.
  Transform& old = *m_transform;
  Transform& successor = *successorRef;
  successor.m_localPosition = old.m_localPosition;
  successor.m_localRotation = old.m_localRotation;
  successor.m_localScale = old.m_localScale;
  successor.m_worldVersion = old.m_worldVersion;
  successor.m_parent = old.m_parent;
  old.Invalidate();
  old.Finish();
  // Moved only after `Finish`, so the hooks of the old transform still see its children.
  successor.m_children = std::move(old.m_children);

  SwapIdentities(old, successor);
  Retire(old);
  // Runs before the successor's `Awake`, with placement, parent and children already in place.
  successor.OnAttached();
  successor.Refresh();
}

Ref<Component> GameObject::FindComponent(const Class& type, Search search) const {
  Ref<Component> found;
  Walk(*this, search, [&](const GameObject& object) {
    // Classes derived from `type` match as well. Within one object the component added first wins.
    const auto match =
        std::ranges::find_if(object.m_components, [&](const auto& c) { return c->GetClass().Is(type); });
    if (match != object.m_components.end()) found = *match;
    return static_cast<bool>(found);
  });
  return found;
}

std::vector<Ref<Component>> GameObject::FindComponents(const Class& type, Search search) const {
  std::vector<Ref<Component>> found;
  Walk(*this, search, [&](const GameObject& object) {
    for (const auto& component : object.m_components) {
      if (component->GetClass().Is(type)) found.push_back(component);
    }
    return false;
  });
  return found;
}

std::vector<Ref<Component>> FindComponentsInScenes(const Class& type) {
  std::vector<Ref<Component>> found;
  WalkActiveObjects([&](const GameObject& object) {
    for (auto& component : object.FindComponents(type, Search::Self)) found.push_back(std::move(component));
    return false;
  });
  return found;
}

bool GameObject::SendMessage(std::string_view method, std::initializer_list<Any> arguments) {
  return Deliver(Search::Self, method, arguments);
}

bool GameObject::BroadcastMessage(std::string_view method, std::initializer_list<Any> arguments) {
  return Deliver(Search::ActiveChildren, method, arguments);
}

bool GameObject::SendMessageUpwards(std::string_view method, std::initializer_list<Any> arguments) {
  return Deliver(Search::ActiveParents, method, arguments);
}

bool GameObject::Deliver(Search search, std::string_view name, std::span<const Any> arguments) {
  if (!m_activeInHierarchy) return false;
  bool received = false;
  for (const auto& component : FindComponents(ClassOf<Component>(), search)) {
    // A component earlier in the list may have destroyed this one, whose reference is then null.
    const Member* method = component ? component->GetClass().Find(name) : nullptr;
    if (!method || !method->isMethod()) continue;
    // Set before the call, so a method that fails still counts as having received the message.
    received = true;
    Guarded(*component, name, [&] {
      // `SendMessage("Hit", {5})` reaches a `Hit` without parameters as a call with no arguments.
      method->Call(SelfOf(*component), TakesNothing(*method) ? arguments.first(0) : arguments);
    });
  }
  return received;
}

void GameObject::LeaveTemplate() {
  m_isTemplate = false;
  for (const auto& child : m_transform->m_children) child->LeaveTemplate();
}

void GameObject::RefreshActivity() {
  const auto parent = m_transform->parent();
  std::vector<Ref<Component>> changed;
  // A root has no parent to ask and counts as active unless it belongs to a template, which is
  // what keeps templates asleep.
  CollectActivityChanges(parent ? parent->gameObject()->m_activeInHierarchy : !m_isTemplate, changed);
  for (const auto& component : changed) {
    // Each component looks at the flags afresh, so if an earlier hook has switched the object off
    // again, it does not wake by mistake.
    if (component) component->Refresh();
  }
}

void GameObject::CollectActivityChanges(bool parentIsActive, std::vector<Ref<Component>>& changed) {
  const bool active = parentIsActive && m_activeSelf && !m_beingDestroyed;
  // An object whose result is unchanged cannot change its descendants' either, so the descent
  // stops. Switching a child on under an inactive parent ends here with nothing to refresh.
  if (active == std::exchange(m_activeInHierarchy, active)) return;
  // Own components go in before those of the children, so parents wake first.
  changed.insert(changed.end(), m_components.begin(), m_components.end());
  for (const auto& child : m_transform->m_children) child->CollectActivityChanges(active, changed);
}

void GameObject::Dismantle() {
  // From here on the tree takes no new parts and gives none away, so the list below is complete.
  Walk(*this, Search::AllChildren, [](const GameObject& object) {
    const_cast<GameObject&>(object).m_beingDestroyed = true;
    return false;
  });
  const Ref<GameObject> self = this;
  // Collected before the first hook runs, with inactive objects included, since a component that
  // woke earlier is still owed its `OnDestroy`.
  const auto components = FindComponents(ClassOf<Component>(), Search::AllChildren);
  // The mark set above makes the tree inactive, so the running components all get `OnDisable`
  // before the loop below sends the first `OnDestroy`.
  RefreshActivity();
  for (const auto& component : components) {
    if (component) component->Finish();
  }
  if (!self) return;  // A hook has destroyed an ancestor.

  const auto parent = m_transform->parent();
  m_transform->Detach();
  RetireTree();
  // Told last, when the object is no longer among its children.
  if (parent)
    parent->Notify(&Component::OnTransformChildrenChanged, "OnTransformChildrenChanged", Search::Self);
}

// Works from the bottom up: children, then components, then the object itself. The destruction
// hooks are not its concern; `Dismantle` has run them through `Finish` by then.
void GameObject::RetireTree() {
  if (m_transform) {
    for (const auto& child : m_transform->m_children) {
      if (child) child->RetireTree();
    }
  }
  for (const auto& component : m_components) {
    if (component) Retire(*component);
  }
  Retire(*this);
}

void GameObject::Describe(ClassBuilder<GameObject>& type) {
  // Script can send a message with one argument or none, through the two overloads of
  // `SendMessage`.
  type.Constructor([](std::optional<std::string> name) { return name ? Create(*name) : Create(); })
      .Static("Find", &GameObject::Find)
      .Static("FindWithTag", &GameObject::FindWithTag)
      .Property("gameObject", [](GameObject& self) { return Ref(&self); })
      .Property("transform", &GameObject::transform)
      .Property("scene", &GameObject::scene)
      .Property("activeSelf", &GameObject::activeSelf, &GameObject::SetActive)
      .Property("activeInHierarchy", &GameObject::activeInHierarchy)
      .Property("layer", &GameObject::layer, &GameObject::SetLayer)
      .Property("tag", &GameObject::tag, &GameObject::SetTag)
      .Method("SetActive", &GameObject::SetActive)
      .Method("AddComponent",
              [](GameObject& self, const Class* added) {
                if (!added) throw Error("A class of component is needed");
                return self.AddComponent(*added);
              })
      .Method("SendMessage",
              [](GameObject& self, std::string_view method) { return self.SendMessage(method); })
      .Method("SendMessage", [](GameObject& self, std::string_view method, const Any& argument) {
        return self.SendMessage(method, {argument});
      });
  DescribeSearches(type);
}

}  // namespace engine
