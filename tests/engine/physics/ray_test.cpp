/*
 * Checks ray queries against 3D and 2D colliders: what is hit, in which order and at what
 * distance. Except where a test calls Step, colliders are created, moved and edited with no frame
 * in between, so a query has to see their present state. The last test makes the same queries from
 * a Lua script.
 */
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/physics_scene.h"
#include "engine/render/mesh_renderer.h"
#include "support/engine_test.h"
#include "support/lua.h"

namespace engine {
namespace {

using test::Near;
using Rays = test::EngineTest;

// The direction has length 2 on purpose: distances must come back in world units, not in multiples
// of the direction.
Ray Through(float x, float y) {
  return {{x, y, -10}, {0, 0, 2}};
}

TEST_F(Rays, FollowAFlatBoxOfAUiWithinTheFrame) {
  constexpr float kUnit = 2.0f / 768;
  const auto root = GameObject::Create()->transform();
  root->SetLocalScale(Vector3(kUnit));
  const auto box = Spawn<BoxCollider>(root);
  const auto hits = [&](float x, float y) {
    return Physics::Raycast(Through(x * kUnit, y * kUnit)).has_value();
  };
  // A depth of zero must still be hit. The box reaches 50 to each side and 10 up and down.
  box->SetSize({100, 20, 0});
  EXPECT_TRUE(hits(49.5f, 9.5f));
  EXPECT_FALSE(hits(50.5f, 0));

  box->transform()->SetLocalPosition({300, 0, 0});
  box->transform()->SetLocalEulerAngles({0, 0, 90});
  // Turned by 90 degrees, the doubled width of 200 runs along y and the height of 20 along x, so
  // the box spans 290 to 310. The negative scale must not make its size negative.
  box->transform()->SetLocalScale({-2, 1, 0});
  EXPECT_TRUE(hits(309, 99));
  EXPECT_FALSE(hits(311, 0));
  EXPECT_THAT(box->bounds().size / kUnit, Near(Vector3(20, 200, 0)));

  // The centre is scaled and turned too: 100 * -2 along the box's own x becomes -200 in y, and the
  // box spans -300 to -100.
  box->SetCenter({100, 0, 0});
  EXPECT_TRUE(hits(300, -299));
  box->transform()->SetLocalScale({0, 0, 0});
  EXPECT_FALSE(hits(300, 0));

  // Colliders without a body must not start the simulation.
  Step(3);
  EXPECT_FALSE(PhysicsScene::Spatial().isSimulating());
}

TEST_F(Rays, ReportHitsNearestFirstWithinTheirReachAndLayers) {
  const auto box = Spawn<BoxCollider>();
  const auto ball = Spawn<SphereCollider>();
  ball->transform()->SetPosition({0, 0, -4});
  // A sphere stays round and takes its largest scale: radius 0.5 * 4 = 2, so its front is at z =
  // -6, 4 away from the origin of the ray.
  ball->transform()->SetLocalScale({1, 4, 1});
  ball->SetTrigger(true);

  const auto hits = Physics::RaycastAll(Through(0, 0));
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider, ball);
  EXPECT_FLOAT_EQ(hits[0].distance, 4);
  EXPECT_THAT(hits[1].point, Near(Vector3(0, 0, -0.5f)));
  EXPECT_THAT(hits[1].normal, Near(Vector3(0, 0, -1)));
  EXPECT_FALSE(Physics::Raycast(Through(0, 0), 3.9f));
  EXPECT_EQ(Physics::Raycast({{0, 0, -4}, {0, 0, 1}})->collider, box) << "from within the ball";
  EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, {0, 0, 0}}));
  EXPECT_FALSE(Physics::Raycast({{NAN, 0, -10}, {0, 0, 1}}));

  ball->gameObject()->SetLayer(Layers::kIgnoreRaycast);
  EXPECT_EQ(Physics::Raycast(Through(0, 0))->collider, box);
  // Layer 31 is the sign bit of the mask, which must still select a layer.
  ball->gameObject()->SetLayer(31);
  EXPECT_EQ(Physics::RaycastAll(Through(0, 0), 100, 1 << 31).size(), 1u);

  ball->SetEnabled(false);
  DestroyImmediate(box->gameObject());
  EXPECT_FALSE(Physics::Raycast(Through(0, 0)));
}

TEST_F(Rays, CarryTheTextureCoordinateOfAMeshAsItIsNow) {
  const auto filter = Spawn<MeshFilter>();
  filter->SetSharedMesh(Mesh::quad());
  const Ref<Mesh> mesh = filter->mesh();
  filter->transform()->SetLocalScale({4, 2, 0});
  filter->gameObject()->AddComponent<MeshCollider>();
  // The quad is 4 by 2, so x = 1 gives (1 + 2) / 4 = 0.75 and y = -0.5 gives (-0.5 + 1) / 2 =
  // 0.25.
  EXPECT_THAT(Physics::Raycast(Through(1, -0.5f))->textureCoord, Near(Vector2(0.75f, 0.25f)));
  EXPECT_THAT(Physics::Raycast(Through(-2, 0.5f))->textureCoord, Near(Vector2(0, 0.75f)));
  // The centre lies on the diagonal that both triangles share, but counts once.
  EXPECT_EQ(Physics::RaycastAll(Through(0, 0)).size(), 1u) << "on the seam";
  EXPECT_FALSE(Physics::Raycast(Through(2.1f, 0)));

  mesh->SetUv({});
  EXPECT_EQ(Physics::Raycast(Through(1, 0))->textureCoord, Vector2());
  // Index 9 is beyond the four vertices, so the triangle must be skipped rather than read.
  mesh->SetTriangles({0, 1, 9});
  EXPECT_FALSE(Physics::Raycast(Through(1, 0)));
}

TEST_F(Rays, MeetEveryKindOfFlatCollider) {
  const auto place = [](const Ref<Collider2D>& collider, float x) {
    // The offset is scaled as well. An offset of 3 puts the circle's centre at 6, and with a
    // radius of 1 it is met at 5.
    collider->SetOffset({x, 0});
    collider->transform()->SetLocalScale({2, 2, 1});
  };
  place(Spawn<BoxCollider2D>(), 1);
  place(Spawn<CircleCollider2D>(), 3);
  const auto cup = Spawn<PolygonCollider2D>();
  cup->SetPaths({{{-1, -1}, {1, -1}, {1, 1}, {0, -0.5f}, {-1, 1}}});
  place(cup, 6);
  const auto edge = Spawn<EdgeCollider2D>();
  edge->SetPoints({{0, -1}, {0, 1}});
  place(edge, 8);

  std::vector<float> distances;
  for (const auto& hit : Physics2D::RaycastAll({0, 0}, {3, 0})) {
    distances.push_back(hit.distance);
    EXPECT_THAT(hit.normal, Near(Vector2(-1, 0)));
  }
  EXPECT_THAT(distances, testing::Pointwise(testing::FloatNear(1e-4), {1, 5, 10, 16}));

  // A zero direction asks what lies at the point itself. The notch reaches down to y = -1 in the
  // world, so -1.5 is solid and 0 is open.
  EXPECT_EQ(Physics2D::Raycast({12, -1.5f}, {})->collider, cup);
  EXPECT_FALSE(Physics2D::Raycast({12, 0}, {})) << "in the hollow";
  // Local x is 0.25, where the notch's side is at -0.5 + 1.5 * 0.25 = -0.125, doubled to -0.25.
  EXPECT_THAT(Physics2D::Raycast({12.5f, 5}, {0, -1})->point, Near(Vector2(12.5f, -0.25f)));
}

TEST_F(Rays, FindTheFrontmostOfTheFlatCollidersUnderAPoint) {
  Spawn<BoxCollider2D>();
  const auto front = Spawn<CircleCollider2D>();
  // The smaller z lies in front, whatever the kind of collider.
  front->transform()->SetPosition({0, 0, -1});
  EXPECT_EQ(Physics2D::Raycast({0.1f, 0}, {})->collider, front);
}

TEST_F(Rays, ServeScriptsWithTheirDefaults) {
  InstantiateJson(R"({"name": "Toy", "components": [
      {"type": "SphereCollider", "radius": 2},
      {"type": "PolygonCollider2D", "paths": [[[0, 0], [1, 0], [0, 1]]]},
      {"type": "Rigidbody2D", "bodyType": "Kinematic"}]})");
  test::Lua lua;
  lua.Set("ray", Through(0, 0));
  lua.Run("found, hit = Physics.Raycast(ray); under = Physics2D.Raycast(Vector2(0.2, 0.2), Vector2(0, 0))");
  // The sphere's front is 10 - 2 = 8 away, out of reach for a limit of 7.
  EXPECT_EQ(lua.Text("found, hit.collider.name, hit.distance, #Physics.RaycastAll(ray, 7)"),
            "true, Toy, 8.0, 0");
  EXPECT_EQ(
      lua.Text(
          "under.collider.attachedRigidbody.isKinematic, Physics2D.Raycast(Vector2(1, 1), Vector2(0, 0))"),
      "true, nil");
}

}  // namespace
}  // namespace engine
