#pragma once

#include "engine/render/mesh_renderer.h"
#include "toolkit/scene/cutting/convex_cutting.h"

namespace playpen {

struct SpriteCutterInput {
  enum class GameObjectCreationMode {
    CUT_OFF_NEW,   ///< The object becomes the first side, and a bare new object the second.
    CUT_OFF_COPY,  ///< The object becomes the first side, and a full copy of it the second.
    CUT_INTO_TWO,  ///< Both sides are bare new objects; the caller removes the original.
  };

  // In the world.
  Vector2 lineStart;
  Vector2 lineEnd;
  Ref<GameObject> gameObject;
  bool dontCutColliders = false;
  GameObjectCreationMode gameObjectCreationMode = GameObjectCreationMode::CUT_OFF_NEW;
};

/// The side below the line and the side above it, in the cut object's own space.
struct SpriteCutterOutput {
  Ref<GameObject> firstSideGameObject;
  Ref<GameObject> secondSideGameObject;
};

namespace SpriteCutter {

struct SideCutData {
  Ref<engine::Mesh> cuttedMesh;
  std::optional<ColliderRepresentations> cuttedCollidersRepresentations;  ///< Absent: leave the colliders be.
};

/// Cuts a sprite or a flat convex mesh in two, with its 2D colliders. Nothing when the line misses, and then,
/// as when it throws, the scene is unchanged. A side that had a sprite renderer becomes a mesh at the end of
/// the frame.
std::optional<SpriteCutterOutput> Cut(const SpriteCutterInput& input);

}  // namespace SpriteCutter

/// What a renderer shows, to be carried over to another.
struct RendererParametersRepresentation {
  void CopyFrom(engine::SpriteRenderer& renderer);
  void CopyFrom(engine::MeshRenderer& renderer);
  void PasteTo(engine::MeshRenderer& renderer) const;
  void PasteTo(engine::SpriteRenderer& renderer) const;

  std::vector<Ref<engine::Material>> sharedMaterials;
  int sortingOrder = 0;
  int sortingLayerID = 0;
  bool enabled = true;
  Ref<engine::Sprite> sprite;
  Ref<engine::Texture2D> texture;
  Color color = engine::kWhite;

 private:
  void CopyCommon(const engine::Renderer& renderer);
  void PasteCommon(engine::Renderer& renderer) const;
};

/// One side of a cut while it is being built.
class SpriteCutterGameObject {
 public:
  static SpriteCutterGameObject CreateAs(Ref<GameObject> object) {
    return SpriteCutterGameObject(std::move(object));
  }
  /// An empty object in the origin's place.
  static SpriteCutterGameObject CreateNew(const Ref<GameObject>& origin, bool secondSide);
  static SpriteCutterGameObject CreateAsInstantiatedCopyOf(const Ref<GameObject>& origin, bool secondSide);

  const Ref<GameObject>& gameObject() const { return m_gameObject; }

  void AssignMeshFilter(Ref<engine::Mesh> mesh) const;
  void AssignMeshRendererFrom(const RendererParametersRepresentation& look) const;
  /// In place of all its 2D colliders.
  void BuildCollidersFrom(const ColliderRepresentations& representations) const;

 private:
  explicit SpriteCutterGameObject(Ref<GameObject> object) : m_gameObject(std::move(object)) {}

  Ref<GameObject> m_gameObject;
};

/// Takes sprite renderers away at the end of the frame, so that a mesh can take over without a blank frame.
class SafeSpriteRendererRemoverBehaviour : public Component {
 public:
  /// The one on the lasting object "SpriteRendererConverter".
  static Ref<SafeSpriteRendererRemoverBehaviour> get();

  void RemoveAndWaitOneFrame(Ref<engine::SpriteRenderer> renderer, Action done) {
    StartRoutine(Remove(std::move(renderer), std::move(done)));
  }

 private:
  static Routine Remove(Ref<engine::SpriteRenderer> renderer, Action done);
};

/// Cuts several objects with one stroke.
class LinecastCutterBehaviour : public Component {
 public:
  int layerMask = 0;  ///< For whoever gathers the objects; the cut does not read it.

  /// One output for each object that was cut.
  std::vector<SpriteCutterOutput> LinecastCut(Vector2 lineStart, Vector2 lineEnd,
                                              const std::vector<Ref<GameObject>>& objects) const;

  static void Describe(ClassBuilder<LinecastCutterBehaviour>& type);
};

}  // namespace playpen
