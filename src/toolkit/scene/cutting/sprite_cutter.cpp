/*
 * Cuts a sprite or mesh object in two along a line in world space and gives the halves their
 * meshes, look and colliders. SpriteCutter::Cut works out the geometry first and changes the scene
 * only after the cuts have succeeded, so a miss leaves the object as it was. The halves are drawn
 * by mesh renderers. Where a half still has a sprite renderer, its conversion waits until
 * SafeSpriteRendererRemoverBehaviour has removed that at the end of the frame, so Cut can return
 * halves that are not converted yet.
 */
#include "toolkit/scene/cutting/sprite_cutter.h"

namespace playpen {
namespace {

using engine::MeshFilter;
using engine::MeshRenderer;
using engine::SpriteRenderer;
using SpriteCutter::SideCutData;
using Mode = SpriteCutterInput::GameObjectCreationMode;

// Suffixes pile up when a new half is cut again: "Leaf_secondSide" leads to
// "Leaf_secondSide_secondSide".
std::string SideName(const GameObject& origin, bool secondSide) {
  return origin.name() + (secondSide ? "_secondSide" : "_firstSide");
}

Ref<engine::Mesh> MeshOf(const GameObject& object) {
  if (const auto sprite = object.GetComponent<SpriteRenderer>()) {
    return SpriteMeshConstructor::ConstructFromRendererBounds(*sprite);
  }
  const auto filter = object.GetComponent<MeshFilter>();
  // Both components are required, because LookOf later dereferences the MeshRenderer without a
  // test.
  return filter && object.GetComponent<MeshRenderer>() ? filter->sharedMesh() : nullptr;
}

RendererParametersRepresentation LookOf(const GameObject& object) {
  RendererParametersRepresentation look;
  if (const auto sprite = object.GetComponent<SpriteRenderer>()) {
    look.CopyFrom(*sprite);
  } else {
    look.CopyFrom(*object.GetComponent<MeshRenderer>());
  }
  return look;
}

/// Gives the side its half: at once, or when its sprite renderer has gone.
void Prepare(const SpriteCutterGameObject& side, const RendererParametersRepresentation& look,
             const SideCutData& data) {
  // Captures copies, because the action may run after Cut has returned and its locals are gone.
  const Action build(side.gameObject(), [side, look, data] {
    side.AssignMeshFilter(data.cuttedMesh);
    side.AssignMeshRendererFrom(look);
    // Holds no value when colliders were not to be cut. A copy or the origin then keeps the
    // colliders it has, and a newly created side gets none.
    if (data.cuttedCollidersRepresentations) side.BuildCollidersFrom(*data.cuttedCollidersRepresentations);
  });
  if (const auto sprite = side.gameObject()->GetComponent<SpriteRenderer>()) {
    SafeSpriteRendererRemoverBehaviour::get()->RemoveAndWaitOneFrame(sprite, build);
  } else {
    build();
  }
}

}  // namespace

std::optional<SpriteCutterOutput> SpriteCutter::Cut(const SpriteCutterInput& input) {
  const Ref<GameObject>& object = input.gameObject;
  if (!object) {
    Log::Warning("SpriteCutter.Cut exceuted with null gameObject!");
    return std::nullopt;
  }
  // The line comes in world space, at z = 0, while mesh vertices and collider paths are local to
  // the object.
  const Vector2 start = object->transform()->InverseTransformPoint({input.lineStart, 0});
  const Vector2 end = object->transform()->InverseTransformPoint({input.lineEnd, 0});

  const auto mesh = MeshOf(*object);
  // An object without a mesh gives an empty result, which DidNotCut reports like a line that
  // misses.
  const auto meshes =
      mesh ? FlatConvexPolygonMeshCutter::Cut(start, end, *mesh) : FlatConvexPolygonMeshCutter::CutResult();
  if (meshes.DidNotCut()) return std::nullopt;
  SideCutData firstData{meshes.firstSideMesh};
  SideCutData secondData{meshes.secondSideMesh};
  if (!input.dontCutColliders) {
    auto colliders = FlatConvexCollidersCutter::Cut(start, end, object->GetComponents<engine::Collider2D>());
    // Also true for an object with no colliders, or with edge colliders alone: such an object is
    // cut only when dontCutColliders is set.
    if (colliders.DidNotCut()) return std::nullopt;
    firstData.cuttedCollidersRepresentations = std::move(colliders.firstSideColliderRepresentations);
    secondData.cuttedCollidersRepresentations = std::move(colliders.secondSideColliderRepresentations);
  }

  const Mode mode = input.gameObjectCreationMode;
  // Read before the halves are prepared, since the origin may become the first half and lose its
  // sprite renderer.
  const RendererParametersRepresentation look = LookOf(*object);
  // The second half is made first, because a copy has to be taken before Prepare gives the origin
  // the first half's mesh and colliders.
  const auto second = mode == Mode::CUT_OFF_COPY
                          ? SpriteCutterGameObject::CreateAsInstantiatedCopyOf(object, true)
                          : SpriteCutterGameObject::CreateNew(object, true);
  Prepare(second, look, secondData);
  // CUT_INTO_TWO makes two new objects and leaves the origin in the scene; in the other modes the
  // origin itself becomes the first half.
  const auto first = mode == Mode::CUT_INTO_TWO ? SpriteCutterGameObject::CreateNew(object, false)
                                                : SpriteCutterGameObject::CreateAs(object);
  Prepare(first, look, firstData);
  return SpriteCutterOutput{first.gameObject(), second.gameObject()};
}

void RendererParametersRepresentation::CopyCommon(const engine::Renderer& renderer) {
  sharedMaterials = renderer.sharedMaterials();
  sortingOrder = renderer.sortingOrder();
  sortingLayerID = renderer.sortingLayerID();
  enabled = renderer.enabled();
}

void RendererParametersRepresentation::PasteCommon(engine::Renderer& renderer) const {
  renderer.SetSharedMaterials(sharedMaterials);
  renderer.SetSortingOrder(sortingOrder);
  renderer.SetSortingLayerID(sortingLayerID);
  renderer.SetEnabled(enabled);
}

void RendererParametersRepresentation::CopyFrom(SpriteRenderer& renderer) {
  CopyCommon(renderer);
  sprite = renderer.sprite();
  // Kept besides the sprite, because the mesh renderer that takes over is given a texture and no
  // sprite.
  texture = sprite ? sprite->texture() : nullptr;
  color = renderer.color();
}

void RendererParametersRepresentation::CopyFrom(MeshRenderer& renderer) {
  CopyCommon(renderer);
  sprite = nullptr;
  texture = renderer.material()->mainTexture().As<engine::Texture2D>();
  color = renderer.material()->color();
}

void RendererParametersRepresentation::PasteTo(MeshRenderer& renderer) const {
  // The shared materials go in first; set afterwards, they would replace the material that has
  // just received the texture and colour.
  PasteCommon(renderer);
  renderer.material()->SetMainTexture(texture);
  renderer.material()->SetColor(color);
}

void RendererParametersRepresentation::PasteTo(SpriteRenderer& renderer) const {
  PasteCommon(renderer);
  renderer.SetSprite(sprite);
  renderer.SetColor(color);
}

SpriteCutterGameObject SpriteCutterGameObject::CreateNew(const Ref<GameObject>& origin, bool secondSide) {
  const Ref<Transform> place = origin->transform();
  // The same parent and local placement put the mesh, which was cut in the origin's local space,
  // where the origin stands. The origin's children and other components are not carried over.
  const auto object = GameObject::Create(SideName(*origin, secondSide), place->parent());
  object->SetLayer(origin->layer());
  object->SetTag(origin->tag());
  object->transform()->SetLocalPosition(place->localPosition());
  object->transform()->SetLocalRotation(place->localRotation());
  object->transform()->SetLocalScale(place->localScale());
  return CreateAs(object);
}

SpriteCutterGameObject SpriteCutterGameObject::CreateAsInstantiatedCopyOf(const Ref<GameObject>& origin,
                                                                          bool secondSide) {
  const auto copy = Instantiate(origin, origin->transform()->parent());
  copy->SetName(SideName(*origin, secondSide));
  return CreateAs(copy);
}

void SpriteCutterGameObject::AssignMeshFilter(Ref<engine::Mesh> mesh) const {
  m_gameObject->GetOrAddComponent<MeshFilter>()->SetMesh(std::move(mesh));
}

void SpriteCutterGameObject::AssignMeshRendererFrom(const RendererParametersRepresentation& look) const {
  look.PasteTo(*m_gameObject->GetOrAddComponent<MeshRenderer>());
}

void SpriteCutterGameObject::BuildCollidersFrom(const ColliderRepresentations& representations) const {
  // Removed at once, so the uncut colliders do not overlap the pieces added next.
  for (const auto& old : m_gameObject->GetComponents<engine::Collider2D>()) engine::DestroyImmediate(old);
  for (const auto& representation : representations) {
    representation.PasteTo(*m_gameObject->AddComponent<engine::PolygonCollider2D>());
  }
}

Ref<SafeSpriteRendererRemoverBehaviour> SafeSpriteRendererRemoverBehaviour::get() {
  auto& held = Slot<Ref<SafeSpriteRendererRemoverBehaviour>>();
  if (!held) {
    held = GameObject::Create("SpriteRendererConverter")->AddComponent<SafeSpriteRendererRemoverBehaviour>();
    // Keeps a removal that is still waiting alive through a change of scene. If the object has
    // gone all the same, the next call makes another.
    engine::KeepAcrossScenes(held);
  }
  return held;
}

Routine SafeSpriteRendererRemoverBehaviour::Remove(Ref<SpriteRenderer> renderer, Action done) {
  co_await WaitForEndOfFrame();
  // Must come before `done`, which adds the mesh renderer and expects the sprite renderer to be
  // gone.
  engine::DestroyImmediate(renderer);
  done();
}

std::vector<SpriteCutterOutput> LinecastCutterBehaviour::LinecastCut(
    Vector2 lineStart, Vector2 lineEnd, const std::vector<Ref<GameObject>>& objects) const {
  std::vector<SpriteCutterOutput> outputs;
  for (const auto& object : objects) {
    // An object that is not cut adds nothing, so positions in `outputs` need not match those in
    // `objects`. A throw for one object ends the loop with the earlier ones already cut.
    const auto output = SpriteCutter::Cut({lineStart, lineEnd, object, false, Mode::CUT_OFF_COPY});
    if (output) outputs.push_back(*output);
  }
  return outputs;
}

void LinecastCutterBehaviour::Describe(ClassBuilder<LinecastCutterBehaviour>& type) {
  type.Field("layerMask", &LinecastCutterBehaviour::layerMask, kSaved);
}

}  // namespace playpen
