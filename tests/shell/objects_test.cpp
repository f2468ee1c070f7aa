/*
 * Builds small object trees and checks the helpers that search them, place prefabs, set layers and
 * shaders, cast rays, merge colliders and measure bounds. Inactive objects are put among the
 * active ones, since some helpers skip them and others do not. Expected positions follow from the
 * root's position and scale.
 */
#include "shell/utils/objects.h"

#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "shell/utils/hit_tests.h"
#include "support/engine_test.h"
#include "support/pixels.h"
#include "support/touches.h"

namespace playpen::QVUtils {
namespace {

using namespace engine;
using test::Near;

class Objects : public test::EngineTest {
 protected:
  template <class T>
  Ref<T> Place(Vector3 position, const Ref<GameObject>& parent = nullptr) {
    const auto component = Spawn<T>(parent ? parent->transform() : nullptr);
    component->transform()->SetLocalPosition(position);
    return component;
  }

  const Ref<GameObject> root = GameObject::Create("Root");
};

// Keeps the world position it had when it woke, which shows whether a prefab was put in place
// before or after Awake ran.
class Settler : public Component {
 public:
  Vector3 wokeAt{-1};
  void Awake() override { wokeAt = transform()->position(); }
  static void Describe(ClassBuilder<Settler>& type) { type.Name("Settler"); }
};

TEST_F(Objects, DirectChildrenAreTriedBeforeGrandchildren) {
  const auto a = GameObject::Create("A", root->transform());
  const auto b = GameObject::Create("B", root->transform());
  const auto underA = GameObject::Create("X", a->transform());
  GameObject::Create("X", b->transform());
  underA->SetActive(false);
  // Inactive objects are found too. FindGameObjectByName looks at direct children alone, and the
  // deep search gives the X under A only as long as no direct child bears the name.
  EXPECT_EQ(FindGameObjectByNameInAllChildren(root, "X"), underA);
  EXPECT_FALSE(FindGameObjectByName(root, "X"));
  b->SetName("X");
  EXPECT_EQ(FindComponent<Transform>(root, "X"), b->transform());
  EXPECT_FALSE(FindGameObjectByNameInAllChildren(root, "Root"));
  EXPECT_FALSE(FindComponent<Transform>(nullptr, "X"));
}

TEST_F(Objects, ATemplateWakesWhereItIsPutAndAChildMovesToItsParentsOrigin) {
  Register<Settler>();
  AddResource("Thing.prefab",
              R"({"name": "Thing", "position": [1, 0, 0], "components": [{"type": "Settler"}]})");
  root->transform()->SetPosition({0, 5, 0});
  root->SetLayer(7);
  // A position passed in is a world position, whatever the parent: the root's (0, 5, 0) is not
  // added. Without one, the prefab's own (1, 0, 0) counts from the parent and gives (1, 5, 0).
  const auto placed = InstantiatePrefab("Thing", {2, 3, 4}, FromEuler({0, 0, 90}), root);
  EXPECT_THAT(placed->GetComponent<Settler>()->wokeAt, Near(Vector3(2, 3, 4)));
  EXPECT_THAT(InstantiatePrefab("Thing", root)->GetComponent<Settler>()->wokeAt, Near(Vector3(1, 5, 0)));
  EXPECT_THROW(InstantiatePrefab("Nothing"), Error);

  // Position, turn and scale now all differ from the parent's, so equal matrices prove that all
  // three were reset.
  placed->transform()->SetLocalScale({2, 2, 2});
  AddChild(root, placed, true);
  EXPECT_EQ(placed->transform()->localToWorldMatrix(), root->transform()->localToWorldMatrix());
  EXPECT_EQ(placed->layer(), 7);
  EXPECT_FALSE(AddChild(nullptr, placed, true)->transform()->parent());
}

TEST_F(Objects, LayersReachActiveRenderersAndShadersAllOfThem) {
  const auto shown = Place<MeshRenderer>({}, root);
  const auto hidden = Place<MeshRenderer>({}, root);
  const auto stranger = Place<MeshRenderer>({});
  hidden->gameObject()->SetActive(false);
  SetAllRenderersLayer(*root, "UI");
  EXPECT_EQ(std::tuple(root->layer(), shown->gameObject()->layer(), hidden->gameObject()->layer()),
            std::tuple(0, 5, 0));
  EXPECT_EQ(CalcLayer({"Default", "UI"}), 0b100001);
  EXPECT_EQ(CalcLayer({}), 0);

  const auto shader = Shader::Find("KXShader/Color");
  SetShader(*root, shader);
  EXPECT_EQ(hidden->sharedMaterial()->shader(), shader);
  EXPECT_NE(stranger->sharedMaterial()->shader(), shader);
}

TEST_F(Objects, AnObjectBehindAnotherIsHitOnlyWhenAllHitsCount) {
  test::SetScreenSize(200, 100);
  const auto camera = test::SpawnPixelCamera();
  const auto front = Place<BoxCollider>({0, 0, 0})->gameObject();
  const auto back = Place<BoxCollider>({0, 0, 10})->gameObject();
  back->SetLayer(9);
  const Vector2 centre(100, 50);
  RaycastHit hit;
  EXPECT_FALSE(IsScreenPointHitGameObject(centre, back, camera, hit, false));
  // The hit is filled in even when the answer is no, and then names the object in the way.
  EXPECT_EQ(hit.gameObject(), front);
  EXPECT_TRUE(IsScreenPointHitGameObject(centre, back, camera, hit, true));
  EXPECT_THAT(hit.point, Near(Vector3(0, 0, 9.5f)));
  EXPECT_FALSE(IsScreenPointHitGameObject(centre, front, nullptr));
  // The point is first turned into a screen point, so its depth does not matter, but 5 units aside
  // misses a box that reaches only 0.5.
  EXPECT_TRUE(IsWorldPointHitGameObject({0, 0, -100}, front, camera));
  EXPECT_FALSE(IsWorldPointHitGameObject({5, 0, 0}, front, camera, true));

  EXPECT_TRUE(ScreenPointRaycastClosestPoint(centre, hit, 1 << 9, 1000));
  EXPECT_EQ(hit.gameObject(), back);
  EXPECT_FALSE(ScreenPointRaycastClosestPoint(centre, hit, ~0, 100));

  back->transform()->SetPosition({3, 4, 10});
  EXPECT_THAT(QueryPositionInScreen(*back), Near(Vector3(103, 54, 0)));
  EXPECT_NEAR(QueryDistanceInScreen(*front, *back), 5, 1e-3);
}

TEST_F(Objects, MergedCollidersStayWhereTheyWere) {
  root->transform()->SetPosition({10, 0, 0});
  for (float x : {-2.f, 2.f}) {
    const auto part = Place<MeshCollider>({x, 0, 0}, root);
    part->SetSharedMesh(Mesh::quad());
    part->gameObject()->AddComponent<Rigidbody>();
  }
  const auto merged = CombineMeshCollidersToTarget(*root, true);
  Step();
  EXPECT_FALSE(root->GetComponentInChildren<Rigidbody>());
  // The parts sit at 10 - 2 = 8 and 10 + 2 = 12. A single hit on each means that their own
  // colliders are gone. The height of 0.1 keeps the ray off the quad's diagonal, where two
  // triangles meet.
  for (const auto& [x, hits] : {std::pair{8.f, 1}, {10.f, 0}, {12.f, 1}}) {
    const auto found = Physics::RaycastAll({{x, 0.1f, -5}});
    ASSERT_EQ(std::ssize(found), hits) << x;
    for (const RaycastHit& hit : found) EXPECT_EQ(hit.collider, merged);
  }
}

TEST_F(Objects, WorldBoundsHoldTheActiveMeshes) {
  const Bounds empty = CalcGamaObjectBoundsInWorld(*root);
  EXPECT_GT(empty.min().x, empty.max().x);

  root->transform()->SetLocalScale({2, 2, 2});
  for (float x : {1.f, 3.f, 9.f}) Place<MeshFilter>({x, 0, 0}, root)->SetSharedMesh(Mesh::quad());
  root->transform()->GetChild(2)->gameObject()->SetActive(false);
  const Bounds bounds = CalcGamaObjectBoundsInWorld(*root);
  // Scaled by 2, the quads at 1 and 3 are centred at 2 and 6 and reach 1 to either side, hence 1
  // to 7; the hidden one at 9 would have stretched this to 19.
  EXPECT_THAT(bounds.min(), Near(Vector3(1, -1, 0)));
  EXPECT_THAT(bounds.max(), Near(Vector3(7, 1, 0)));
}

}  // namespace
}  // namespace playpen::QVUtils
