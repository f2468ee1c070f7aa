/*
 * Finds, copies and attaches scene objects, and changes or measures whole trees of them through
 * their components. Copies start from a built-in template that must exist, and a null parent means
 * the top of the scene. The tree functions gather components from an object downwards and then
 * work through that list; whether inactive objects count differs from one function to another.
 */
#include "shell/utils/objects.h"

#include "engine/asset/resources.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/layers.h"
#include "shell/describe.h"

namespace playpen::QVUtils {
namespace {

using namespace engine;

// Lets callers pass a null parent straight on: it becomes a null transform, which stands for no
// parent.
Ref<Transform> TransformOf(const Ref<GameObject>& object) {
  return object ? object->transform() : nullptr;
}

Ref<GameObject> RequireTemplate(const std::string& path) {
  const auto original = Resources::Load<GameObject>(path);
  if (!original) throw Error("There is no built-in template \"" + path + "\"");
  return original;
}

// A mesh filter with a mesh wins over a skinned renderer. Skinned bounds are placed by the root
// bone's matrix, not the node's, because they are given relative to that bone. A node with neither
// gives nothing.
std::optional<Bounds> OwnBoundsInWorld(const Transform& node) {
  if (const auto filter = node.GetComponent<MeshFilter>(); filter && filter->sharedMesh()) {
    return filter->sharedMesh()->bounds().Transformed(node.localToWorldMatrix());
  }
  if (const auto skin = node.GetComponent<SkinnedMeshRenderer>(); skin && skin->rootBone()) {
    return skin->localBounds().Transformed(skin->rootBone()->localToWorldMatrix());
  }
  return std::nullopt;
}

}  // namespace

Ref<GameObject> FindGameObjectByName(const Ref<GameObject>& parent, std::string_view name) {
  if (!parent) return nullptr;
  for (const auto& child : parent->transform()->children()) {
    if (child->name() == name) return child->gameObject();
  }
  return nullptr;
}

Ref<GameObject> FindGameObjectByNameInAllChildren(const Ref<GameObject>& parent, std::string_view name) {
  if (!parent) return nullptr;
  if (auto found = FindGameObjectByName(parent, name)) return found;
  for (const auto& child : parent->transform()->children()) {
    // Each child's whole branch is searched before the next child's, so this is not nearest first:
    // with children A and B, a match at A/C/x is found before one at B/x. The starting object
    // itself is never matched.
    if (auto found = FindGameObjectByNameInAllChildren(child->gameObject(), name)) return found;
  }
  return nullptr;
}

Ref<GameObject> InstantiatePrefab(const std::string& prefabFullpath, const Ref<GameObject>& parent) {
  return Instantiate(RequireTemplate(prefabFullpath), TransformOf(parent));
}

Ref<GameObject> InstantiatePrefab(const std::string& prefabFullpath, Vector3 pos, Quaternion rotation,
                                  const Ref<GameObject>& parent) {
  // The copy is made switched off, so that it can be placed before it wakes.
  const Ref<GameObject> original = RequireTemplate(prefabFullpath);
  const bool wasActive = original->activeSelf();
  original->SetActive(false);
  const Ref<GameObject> copy = Instantiate(original, TransformOf(parent));
  // The template is the loaded original, not a copy, so its active state is put back for whoever
  // uses it next.
  original->SetActive(wasActive);
  copy->transform()->SetPosition(pos);
  copy->transform()->SetRotation(rotation);
  // Comes after placing, and follows the template: an inactive template gives an inactive copy.
  copy->SetActive(wasActive);
  return copy;
}

Ref<GameObject> AddChild(const Ref<GameObject>& parent, const Ref<GameObject>& child,
                         bool layerFollowParent) {
  // Only `child` is moved to the layer here; the objects below it are not touched. A null `child`
  // is not allowed, while a null `parent` is.
  if (layerFollowParent && parent) child->SetLayer(parent->layer());
  const Ref<Transform> transform = child->transform();
  // The local values must be reset after this, since they are relative to the new parent.
  transform->SetParent(TransformOf(parent), false);
  transform->SetLocalScale({1, 1, 1});
  transform->SetLocalRotation({});
  transform->SetLocalPosition({});
  return child;
}

int CalcLayer(const std::vector<std::string>& layers) {
  // Sets one bit for each layer: numbers 0 and 5 give 1 + 32 = 33, and no names give 0. It is
  // unsigned so that the top bit can be set too. The remainder is taken before the shift, which
  // keeps the shift below Layers::kCount.
  unsigned mask = 0;
  for (const std::string& name : layers)
    mask |= 1u << static_cast<unsigned>(Layers::NameToLayer(name)) % Layers::kCount;
  return static_cast<int>(mask);
}

void SetAllRenderersLayer(GameObject& go, std::string_view layerName) {
  const int layer = Layers::NameToLayer(layerName);
  for (const auto& renderer : go.GetComponentsInChildren<Renderer>()) renderer->gameObject()->SetLayer(layer);
}

void SetShader(GameObject& go, const Ref<Shader>& shader) {
  for (const auto& renderer : go.GetComponentsInChildren<Renderer>(true)) {
    // A renderer without a material is passed over.
    if (const auto material = renderer->material()) material->SetShader(shader);
  }
}

Ref<MeshCollider> CombineMeshCollidersToTarget(GameObject& target, bool destroyRigidbody) {
  const Matrix4 worldToTarget = target.transform()->worldToLocalMatrix();
  std::vector<Mesh::Placed> parts;
  for (const auto& collider : target.GetComponentsInChildren<MeshCollider>()) {
    if (collider->sharedMesh()) {
      // Takes the vertices from the collider's space through the world into the target's. With the
      // target at x = 10 and a part at x = 12, neither turned nor scaled, the part's origin lands
      // at x = 2.
      parts.push_back({collider->sharedMesh(), worldToTarget * collider->transform()->localToWorldMatrix()});
    }
    // A collider without a mesh is removed as well, though it adds no part. The next line still
    // reaches the Rigidbody through this collider, so an immediate destroy here could break it.
    Destroy(collider);
    if (destroyRigidbody) Destroy(collider->GetComponent<Rigidbody>());
  }
  const auto mesh = New<Mesh>();
  mesh->CombineMeshes(parts);
  // Added only after the loop, so the new collider is not among those gathered and destroyed. It
  // is added even when no parts were found.
  const auto combined = target.AddComponent<MeshCollider>();
  combined->SetSharedMesh(mesh);
  return combined;
}

Bounds CalcGamaObjectBoundsInWorld(const GameObject& go) {
  // Half the largest float, so that the size of the empty box is still a number.
  constexpr float kFar = std::numeric_limits<float>::max() / 2;
  // Starting with the corners the wrong way round lets the first box set both. Boxes from 0 to 2
  // and from 5 to 6 on one axis then give 0 to 6.
  Vector3 min(kFar);
  Vector3 max(-kFar);
  for (const auto& node : go.GetComponentsInChildren<Transform>()) {
    // An object switched off by itself or by a parent adds nothing to the box.
    const std::optional<Bounds> own =
        node->gameObject()->activeInHierarchy() ? OwnBoundsInWorld(*node) : std::nullopt;
    if (!own) continue;
    min = glm::min(min, own->min());
    max = glm::max(max, own->max());
  }
  return Bounds::FromCorners(min, max);
}

void DescribeObjects(StaticBuilder& type) {
  using Parent = const Ref<GameObject>&;
  // The two forms share a script name and are told apart by their arguments; a script may leave
  // out the parent in the short one.
  type.Static("InstantiatePrefab", Overload<Text, Parent>(&InstantiatePrefab)).Defaults({nullptr});
  type.Static("InstantiatePrefab", Overload<Text, Vector3, Quaternion, Parent>(&InstantiatePrefab))
      .Static("FindGameObjectByName", &FindGameObjectByName)
      .Static("FindGameObjectByNameInAllChildren", &FindGameObjectByNameInAllChildren)
      .Static("AddChild", &AddChild)
      .Static("CalcLayer", &CalcLayer)
      .Static("SetAllRenderersLayer", &SetAllRenderersLayer)
      .Static("SetShader", &SetShader)
      .Static("CombineMeshCollidersToTarget", &CombineMeshCollidersToTarget)
      .Static("CalcGamaObjectBoundsInWorld", &CalcGamaObjectBoundsInWorld);
}

}  // namespace playpen::QVUtils
