/*
 * Implements the transform tree. Local position, rotation and scale are stored; world values are
 * worked out from them and the parents when asked for. A changed local value marks the subtree
 * stale, and the next `localToWorldMatrix` rebuilds what it needs from the top down. The order of
 * siblings is kept in the parent's child list, or in the scene's list for a root, and `SetParent`
 * moves the object between these lists before it adjusts the local values and notifies components.
 */
#include <algorithm>
#include <limits>

#include "engine/scene/component.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

/// How long the axes of `rotation` become under `matrix`.
Vector3 ScaleAlong(const Matrix4& matrix, Quaternion rotation) {
  // Undoing the rotation brings each column back to its own axis, where one component gives the
  // length with its sign. With a quarter turn that takes x to y, the column (0, 2, 0) becomes (2,
  // 0, 0), so x is 2.
  const Quaternion inverse = Inverse(rotation);
  return {(inverse * Vector3(matrix[0])).x, (inverse * Vector3(matrix[1])).y,
          (inverse * Vector3(matrix[2])).z};
}

}  // namespace

void Transform::SetLocalPosition(Vector3 position) {
  // `PlaceLocally` alone leaves out the hook, which runs here even for an unchanged position.
  PlaceLocally(position);
  OnLocalPositionSet();
}

void Transform::PlaceLocally(Vector3 position) {
  if (std::exchange(m_localPosition, position) != position) Invalidate();
}

void Transform::SetLocalRotation(Quaternion rotation) {
  if (rotation == m_localRotation) return;
  m_localRotation = Normalized(rotation);
  Invalidate();
}

void Transform::SetLocalScale(Vector3 scale) {
  if (std::exchange(m_localScale, scale) != scale) Invalidate();
}

Quaternion Transform::rotation() const {
  return m_parent ? m_parent.get()->rotation() * m_localRotation : m_localRotation;
}

Vector3 Transform::lossyScale() const {
  return ScaleAlong(localToWorldMatrix(), rotation());
}

void Transform::SetPosition(Vector3 position) {
  SetLocalPosition(m_parent ? m_parent.get()->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quaternion rotation) {
  SetLocalRotation(m_parent ? Inverse(m_parent.get()->rotation()) * rotation : rotation);
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
  const Quaternion turn = AngleAxis(degrees, axis);
  SetPosition(point + turn * (position() - point));
  SetRotation(turn * rotation());
}

const Matrix4& Transform::localToWorldMatrix() const {
  if (m_stale) {
    m_localToWorld = ComposeMatrix(m_localPosition, m_localRotation, m_localScale);
    // The parent is brought up to date first. A fresh transform below a stale one would be missed
    // by `Invalidate`, which stops at whatever is stale already.
    if (m_parent) m_localToWorld = m_parent.get()->localToWorldMatrix() * m_localToWorld;
    m_stale = false;
    ++m_worldVersion;
  }
  return m_localToWorld;
}

Matrix4 Transform::worldToLocalMatrix() const {
  // Undoes position, rotation and scale in that order. With position 3, scale 2 and no turn, 7
  // becomes 7 - 3 = 4, then 4 / 2 = 2.
  const Matrix4 unscale = ComposeMatrix({}, {}, SafeDivide(Vector3(1), m_localScale));
  const Quaternion unturn = Inverse(m_localRotation);
  const Matrix4 inverse = unscale * ComposeMatrix(unturn * -m_localPosition, unturn, Vector3(1));
  return m_parent ? inverse * m_parent.get()->worldToLocalMatrix() : inverse;
}

std::uint32_t Transform::worldVersion() const {
  // The version counts rebuilds, not changes: this call settles a pending change first, and
  // several unread changes count as one.
  localToWorldMatrix();
  return m_worldVersion;
}

// Whatever lies below a stale transform is stale too, which is what lets this stop early.
void Transform::Invalidate() {
  if (std::exchange(m_stale, true)) return;
  for (const auto& child : m_children) child->m_transform->Invalidate();
}

Ref<Transform> Transform::root() const {
  return m_parent ? m_parent.get()->root() : const_cast<Transform*>(this);
}

void Transform::SetParent(const Ref<Transform>& newParent, bool keepWorld) {
  const Ref<Transform> parent = newParent;  // The argument may live in a member that a hook changes.
  const Ref<Transform> oldParent = this->parent();
  const Ref<GameObject> object = gameObject();
  if (parent == oldParent) return;
  // The checks come before the first change, so a refusal leaves the tree as it was.
  if (object->m_beingDestroyed || (parent && parent->gameObject()->m_beingDestroyed)) {
    throw Error("\"" + name() + "\" cannot change its parent during a destruction");
  }
  // `IsChildOf` is also true for the transform itself. A loop would make the walks up through the
  // parents endless.
  if (parent && parent->IsChildOf(this)) throw Error("\"" + name() + "\" cannot be put below itself");
  if (parent && parent->gameObject()->isTemplate() != object->isTemplate()) {
    throw Error("\"" + name() + "\" cannot move between a template and a scene; instantiate the template");
  }

  // Read now, because `Detach` clears the parent and the scene that these come from.
  const Matrix4 world = localToWorldMatrix();
  const Quaternion worldRotation = rotation();
  const Ref<Scene> scene = object->scene();
  Detach();
  m_parent = parent;
  if (parent) {
    parent->m_children.push_back(object);
  } else if (scene) {
    scene->AddRoot(object);
  }
  // The local values may stay the same, yet the world matrix depends on the new parent.
  Invalidate();

  if (keepWorld) {
    // The rotation goes first, as the measurement below uses the new `m_localRotation`. The wanted
    // scale is then divided by what the parent contributes: 6 in the world under a parent of 2
    // gives 3 locally.
    SetRotation(worldRotation);
    const Vector3 inherited =
        parent ? ScaleAlong(parent->localToWorldMatrix() * ComposeMatrix({}, m_localRotation, Vector3(1)),
                            worldRotation)
               : Vector3(1);
    SetLocalScale(SafeDivide(ScaleAlong(world, worldRotation), inherited));
    SetPosition(world[3]);
  } else {
    OnAttached();
  }

  Notify(&Component::OnTransformParentChanged, "OnTransformParentChanged", Search::ActiveChildren);
  // A hook may have destroyed the object.
  if (object) object->RefreshActivity();
  for (const auto& changed : {oldParent, parent}) {
    if (changed)
      changed->Notify(&Component::OnTransformChildrenChanged, "OnTransformChildrenChanged", Search::Self);
  }
}

bool Transform::IsChildOf(const Ref<Transform>& ancestor) const {
  return ancestor == this || (m_parent && m_parent.get()->IsChildOf(ancestor));
}

Ref<Transform> Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) throw Error(fmt::format("\"{}\" has no child {}", name(), index));
  return m_children[index]->m_transform;
}

std::vector<Ref<Transform>> Transform::children() const {
  std::vector<Ref<Transform>> transforms;
  for (const auto& child : m_children) transforms.push_back(child->m_transform);
  return transforms;
}

Ref<Transform> Transform::Find(std::string_view path) const {
  // Ends the recursion: "a/b" looks for "b" below a child "a". If several children are called "a",
  // the next is tried when one has no "b".
  if (path.empty()) return const_cast<Transform*>(this);
  const std::size_t slash = path.find('/');
  for (const auto& child : m_children) {
    if (child->name() != path.substr(0, slash)) continue;
    if (auto found = child->m_transform->Find(slash == path.npos ? "" : path.substr(slash + 1))) return found;
  }
  return nullptr;
}

std::vector<Ref<GameObject>>* Transform::siblings() const {
  if (m_parent) return &m_parent.get()->m_children;
  Scene* scene = gameObject()->m_scene.get();
  return scene ? &scene->m_roots : nullptr;
}

int Transform::GetSiblingIndex() const {
  const auto* list = siblings();
  return list ? static_cast<int>(std::find(list->begin(), list->end(), gameObject()) - list->begin()) : 0;
}

void Transform::SetSiblingIndex(int index) {
  auto* list = siblings();
  if (!list) return;
  const Ref<GameObject> object = gameObject();
  // The index counts without the object itself: in A B C D, moving A to 2 leaves B C D and then
  // gives B C A D. Too large an index puts it last, a negative one first.
  list->erase(list->begin() + GetSiblingIndex());
  list->insert(list->begin() + std::clamp(index, 0, static_cast<int>(list->size())), object);
  if (m_parent)
    parent()->Notify(&Component::OnTransformChildrenChanged, "OnTransformChildrenChanged", Search::Self);
}

void Transform::SetAsLastSibling() {
  SetSiblingIndex(std::numeric_limits<int>::max());
}

void Transform::Detach() {
  const Ref<GameObject> object = gameObject();
  // `base()` refers to the element after the reverse iterator's own, hence `std::next`. The list
  // is found through the two fields that are cleared below, so this has to come first.
  if (auto* list = siblings()) {
    // From the back: it is mostly the newest object that moves.
    list->erase(std::next(std::find(list->rbegin(), list->rend(), object)).base());
  }
  m_parent = {};
  object->m_scene = {};
}

void Transform::Notify(void (Component::*hook)(), const char* entry, Search search) const {
  if (!gameObject()->activeInHierarchy()) return;
  // A hook may destroy a component further down the list, so each is tested just before its call.
  // Those not yet awake are left out.
  for (const auto& component : FindComponents(ClassOf<Component>(), search)) {
    if (component && component->m_awake) Guarded(*component, entry, [&] { (component.get()->*hook)(); });
  }
}

void Transform::Describe(ClassBuilder<Transform>& type) {
  // Only the local values are marked as saved; the world values follow from them and the parents.
  // `parent` is set through a lambda because a property's setter has no place for `keepWorld`.
  type.Property("localPosition", &Transform::localPosition, &Transform::SetLocalPosition, kSaved | kScript)
      .Property("localRotation", &Transform::localRotation, &Transform::SetLocalRotation, kSaved | kScript)
      .Property("localScale", &Transform::localScale, &Transform::SetLocalScale, kSaved | kScript)
      .Property("localEulerAngles", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles)
      .Property("position", &Transform::position, &Transform::SetPosition)
      .Property("rotation", &Transform::rotation, &Transform::SetRotation)
      .Property("eulerAngles", &Transform::eulerAngles, &Transform::SetEulerAngles)
      .Property("lossyScale", &Transform::lossyScale)
      .Property("right", &Transform::right)
      .Property("up", &Transform::up)
      .Property("forward", &Transform::forward)
      .Property("parent", &Transform::parent,
                [](Transform& self, Ref<Transform> parent) { self.SetParent(parent); })
      .Property("root", &Transform::root)
      .Property("childCount", &Transform::childCount)
      .Method("SetParent", &Transform::SetParent)
      .Defaults({true})
      .Method("GetChild", &Transform::GetChild)
      .Method("Find", &Transform::Find)
      .Method("IsChildOf", &Transform::IsChildOf)
      .Method("GetSiblingIndex", &Transform::GetSiblingIndex)
      .Method("SetSiblingIndex", &Transform::SetSiblingIndex)
      .Method("SetAsFirstSibling", &Transform::SetAsFirstSibling)
      .Method("SetAsLastSibling", &Transform::SetAsLastSibling)
      .Method("Translate", &Transform::Translate)
      .Method("Rotate", &Transform::Rotate)
      .Method("RotateAround", &Transform::RotateAround)
      .Method("TransformPoint", &Transform::TransformPoint)
      .Method("InverseTransformPoint", &Transform::InverseTransformPoint);
}

}  // namespace engine
