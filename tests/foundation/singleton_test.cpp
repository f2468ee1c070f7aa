/*
 * Compares the kinds of singleton: those that create their own component under a shared root
 * object, the one that is only looked up, the one that is only constructed and the plain one. The
 * small classes record when their Init and Dispose run, and the tests ask for Instance around
 * scene loads, duplicates and restarts. What Instance answers depends on what happened earlier in
 * the same run, so the order of the steps counts.
 */
#include "foundation/singleton.h"

#include "engine/scene/scene.h"
#include "support/engine_test.h"

namespace playpen {

class Cook : public MonoSingleton<Cook> {
 public:
  bool wasItselfInInit = false;
  // Starts out true, so the test can see false only if Init really ran.
  bool hadParentInInit = true;
  int disposals = 0;

  void Dispose() override { ++disposals; }

 private:
  void Init() override {
    // Instance must already answer this object while Init runs, and the object is not placed under
    // the root until afterwards.
    wasItselfInInit = Instance() == this;
    hadParentInInit = static_cast<bool>(transform()->parent());
  }
};

class Waiter : public MonoSingleton<Waiter> {};
class Oven : public PrefabSingleton<Oven> {};
class Spoon : public ActivatorSingleton<Spoon> {};

class Menu : public Singleton<Menu> {
 public:
  int inits = 0;
  void Init() override { ++inits; }
  void Dispose() override { ADD_FAILURE() << "Release must not dispose"; }
};

namespace {

class Singletons : public test::EngineTest {
 protected:
  void LoadAnotherScene() {
    engine::Scenes::LoadNow(*New<engine::SceneAsset>());
    Step();
  }
};

TEST_F(Singletons, AreCreatedUnderOneLastingRoot) {
  // The existing Boot object is taken as the root. It outlives the scene load, and both singletons
  // end up as its children.
  const auto boot = GameObject::Create("Boot");
  const auto cook = Cook::Instance();
  EXPECT_TRUE(cook->wasItselfInInit);
  EXPECT_FALSE(cook->hadParentInInit);
  LoadAnotherScene();
  EXPECT_EQ(Cook::Instance(), cook);
  const auto waiter = Waiter::Instance();
  EXPECT_EQ(GameObject::Find("/Boot/Waiter"), waiter->gameObject());
  EXPECT_EQ(boot->transform()->childCount(), 2);
}

TEST_F(Singletons, OneAtTheRootOfASceneEndsWithItForTheRestOfTheRun) {
  // Spawned at the top of the scene, this one goes with the scene, and Instance then stays empty
  // until the restart. The waiter below a parent survives the same load.
  const auto cook = Spawn<Cook>();
  EXPECT_EQ(Cook::Instance(), cook);
  const auto waiter = Spawn<Waiter>(GameObject::Create("Staff")->transform());
  LoadAnotherScene();
  EXPECT_FALSE(Cook::Instance());
  EXPECT_TRUE(waiter);
  Restart();
  EXPECT_TRUE(Cook::Instance());
}

TEST_F(Singletons, ADuplicateIsDestroyedAndEndsCreation) {
  const auto cook = Cook::Instance();
  const auto duplicate = Spawn<Cook>(cook->transform()->parent());
  Step();
  // The count of two still includes the duplicate, which is destroyed while the first instance
  // stays.
  EXPECT_TRUE(log.Has("Destroy unused instances of Cook   Boot has/have 2 child(ren)"));
  EXPECT_FALSE(duplicate);
  EXPECT_EQ(Cook::Instance(), cook);

  cook->DestroySelf();
  EXPECT_EQ(cook->disposals, 1);
  Step();
  // Once the singleton has been destroyed, asking for it does not create another.
  EXPECT_FALSE(Cook::Instance());
}

TEST_F(Singletons, ThePlainKindIsMadeAgainAfterRelease) {
  const auto first = Menu::Instance();
  EXPECT_EQ(Menu::Instance(), first);
  Menu::Release();
  EXPECT_NE(Menu::Instance(), first);
  // A count of one shows a fresh object that was initialised once, however often it is asked for.
  EXPECT_EQ(Menu::Instance()->inits, 1);
}

TEST_F(Singletons, TheOtherKindsAreOnlyFoundOrOnlyConstructed) {
  EXPECT_FALSE(Oven::Instance());
  EXPECT_TRUE(log.Has("No Instance"));
  const auto oven = Spawn<Oven>();
  EXPECT_EQ(Oven::Instance(), oven);
  // This kind is constructed without being attached to a game object.
  EXPECT_FALSE(Spoon::Instance()->gameObject());
}

}  // namespace
}  // namespace playpen
