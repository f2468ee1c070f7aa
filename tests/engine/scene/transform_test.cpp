/*
 * Checks placement, parenting, lookup and replacement of transforms on a fixture with one parent
 * and one child. The values are chosen so that scale, rotation and offset each show in the result.
 */
#include "support/engine_test.h"

namespace engine {
namespace {

using test::Near;

class Transforms : public test::EngineTest {
 protected:
  Ref<Transform> parent = GameObject::Create("parent")->transform();
  Ref<Transform> child = GameObject::Create("child", parent)->transform();
};

TEST_F(Transforms, AChildFollowsItsParent) {
  child->SetLocalPosition({1, 0, 0});
  const auto version = child->worldVersion();
  parent->SetPosition({10, 0, 0});
  parent->SetLocalEulerAngles({0, 0, 90});
  parent->SetLocalScale({2, 2, 2});

  EXPECT_NE(child->worldVersion(), version);
  // The local (1, 0, 0) is scaled to 2, turned by 90 degrees onto y and moved by 10, giving (10,
  // 2, 0).
  EXPECT_THAT(child->position(), Near(Vector3(10, 2, 0)));
  EXPECT_THAT(child->InverseTransformPoint({10, 4, 0}), Near(Vector3(1, 0, 0)));
  parent->SetLocalScale({0, 0, 0});
  // A scale of zero cannot be undone, so the parent's share becomes 0 instead of infinity; taking
  // off the child's own offset of 1 leaves -1.
  EXPECT_EQ(child->InverseTransformPoint({3, 4, 5}), Vector3(-1, 0, 0));
}

TEST_F(Transforms, ANewParentKeepsTheWorldPlacementOnRequest) {
  parent->SetLocalScale({-2, 2, 2});
  parent->SetEulerAngles({0, 0, 30});
  const auto mover = GameObject::Create()->transform();
  mover->SetPosition({3, 4, 5});
  mover->SetEulerAngles({0, 0, 30});

  mover->SetParent(child);
  EXPECT_THAT(mover->position(), Near(Vector3(3, 4, 5)));
  EXPECT_THAT(mover->lossyScale(), Near(Vector3(1, 1, 1)));
  // While parented, the local scale is (-0.5, 0.5, 0.5) to cancel the parent's. Passing false
  // keeps those local values, which now become the world scale.
  mover->SetParent(nullptr, false);
  EXPECT_THAT(mover->lossyScale(), Near(Vector3(-0.5f, 0.5f, 0.5f)));
}

TEST_F(Transforms, TheTreeRefusesWhatWouldBreakIt) {
  EXPECT_THROW(parent->SetParent(child), Error);
  const auto loose = GameObject::CreateTemplate("template");
  EXPECT_THROW(loose->transform()->SetParent(parent), Error);
  EXPECT_THROW(parent->GetChild(1), Error);
  DestroyImmediate(child);
  // Destroying a transform alone is logged, not thrown, and leaves it alive.
  EXPECT_TRUE(child && log.Has("cannot be destroyed on its own"));
}

TEST_F(Transforms, PathsAndSiblingOrder) {
  const auto second = GameObject::Create("child", parent);
  const auto leaf = GameObject::Create("leaf", second->transform());
  // Two siblings are called "child" and the first has no leaf, so the search must go on to the
  // second. A leading slash starts at the roots, where no "child" exists.
  EXPECT_EQ(GameObject::Find("child/leaf"), leaf);
  EXPECT_FALSE(GameObject::Find("/child"));

  second->SetActive(false);
  EXPECT_FALSE(GameObject::Find("leaf"));
  // Searching from a transform also finds inactive objects, unlike the global Find.
  EXPECT_EQ(parent->Find("child/leaf"), leaf->transform());
  second->transform()->SetAsFirstSibling();
  EXPECT_EQ(child->GetSiblingIndex(), 1);
}

class FancyTransform : public Transform {};

TEST_F(Transforms, AKindOfTransformTakesThePlainOnesPlace) {
  parent->SetLocalPosition({1, 2, 3});
  parent->gameObject()->AddComponent<FancyTransform>();
  Step();
  EXPECT_TRUE(child->parent().As<FancyTransform>());
  EXPECT_EQ(child->position(), Vector3(1, 2, 3));
  // The reference was taken before the replacement and must now lead to the new transform.
  EXPECT_TRUE(Instantiate(parent).As<FancyTransform>());
}

}  // namespace
}  // namespace engine
