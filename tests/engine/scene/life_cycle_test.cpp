/*
 * Checks when components are woken, updated, messaged and destroyed, and how scenes replace each
 * other. A probe component writes the name of its object and hook into a shared diary and then
 * calls the test's own action. Tests step frames, take the diary, which empties it, and compare
 * the order of the entries. What was written during setup has to be taken first where it would
 * disturb the comparison.
 */
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A type of its own gives the diary its own slot, apart from any other list of strings.
struct Diary : std::vector<std::string> {};

/// Writes its hooks into the diary, and lets a test act inside them.
class Probe : public Component {
 public:
  Delegate<void(std::string)> OnHook;
  Ref<Probe> other;

  static void Describe(ClassBuilder<Probe>& type) {
    type.Field("other", &Probe::other).Method("Note", &Probe::Note).Method("Ring", [](Probe& self) {
      self.Note("Ring");
    });
  }

  void Note(std::string hook) {
    Slot<Diary>().push_back(name() + "." + hook);
    // This comes last because the action may throw or destroy this very probe; by then the entry
    // is written and no member is needed any more.
    OnHook(hook);
  }

 private:
  void Awake() override { Note(other ? "Awake with " + other->name() : "Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationFocus(bool hasFocus) override { Note(hasFocus ? "Focus" : "Blur"); }
  void OnApplicationQuit() override { Note("Quit"); }
};

class LifeCycle : public test::EngineTest {
 protected:
  static Ref<Probe> Make(std::string name, const Ref<Transform>& parent = nullptr) {
    // Awake and OnEnable run inside AddComponent when the object is active, so an OnHook set on
    // the result misses those two.
    return GameObject::Create(name, parent)->AddComponent<Probe>();
  }
  static std::vector<std::string> Take() { return std::exchange(Slot<Diary>(), {}); }
};

TEST_F(LifeCycle, HooksRunInTheFrameOrder) {
  const auto a = Make("a");
  EXPECT_THAT(Take(), ElementsAre("a.Awake", "a.OnEnable"));
  // A frame of 0.04 seconds holds two fixed steps, which run between Start and Update. The 0.001
  // of the next frame is too short for another.
  runtime().Step(0.04);
  EXPECT_THAT(Take(), ElementsAre("a.Start", "a.FixedUpdate", "a.FixedUpdate", "a.Update", "a.LateUpdate"));

  NotifyApplicationFocus(false);
  // Destroy waits for the end of the frame: the object still gets its Update and LateUpdate, and
  // the reference holds until then. Afterwards the reference tests false and using it throws.
  Destroy(a->gameObject());
  EXPECT_TRUE(a);
  runtime().Step(0.001);
  EXPECT_THAT(Take(), ElementsAre("a.Blur", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"));
  EXPECT_FALSE(a);
  EXPECT_THROW(a->name(), MissingObject);
}

TEST_F(LifeCycle, AnInactiveObjectWakesWhenFirstActivatedAndStartsOnce) {
  const auto parent = GameObject::Create();
  parent->SetActive(false);
  const auto a = Make("a", parent->transform());
  Step();
  EXPECT_THAT(Take(), IsEmpty());

  // Being switched on twice before the frame gives one Awake but two OnEnable, and Start waits for
  // the frame and runs once.
  for (bool active : {true, false, true}) parent->SetActive(active);
  runtime().Step(0.001);
  EXPECT_THAT(Take(), ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start", "a.Update",
                                  "a.LateUpdate"));
}

TEST_F(LifeCycle, AnErrorInAHookIsLoggedWithItsOriginAndTheFrameGoesOn) {
  Make("a")->OnHook = [](std::string hook) {
    if (hook == "Update") throw Error("broken");
  };
  Make("b");
  Step();
  EXPECT_THAT(Take(), testing::Contains("b.Update"));
  EXPECT_EQ(log.Count("Probe.Update of \"a\""), 1);
}

TEST_F(LifeCycle, AnyHookMayDestroyTheWholeTree) {
  for (std::string when : {"Start", "FixedUpdate", "Update", "LateUpdate", "OnDisable", "OnDestroy"}) {
    const auto root = Make("root");
    const auto child = Make("child", root->transform());
    // The child's hook destroys its own parent, and itself with it, while the engine is still
    // going through that tree. Whichever hook does it, each object must get OnDestroy exactly
    // once.
    child->OnHook = [when, top = root->gameObject()](std::string hook) {
      if (hook == when) DestroyImmediate(top);
    };
    Step(2);
    // OnDisable and OnDestroy do not come up in plain frames, so the child is destroyed here to
    // trigger them. In the other cases it is already gone and Destroy gets null.
    Destroy(child ? child->gameObject() : nullptr);
    Step();
    const auto diary = Take();
    EXPECT_FALSE(root || child) << when;
    EXPECT_THAT(diary, testing::Contains("root.OnDestroy").Times(1)) << when;
    EXPECT_THAT(diary, testing::Contains("child.OnDestroy").Times(1)) << when;
  }
}

TEST_F(LifeCycle, TheEndOfTheRunQuitsAndThenDestroys) {
  // The hooks are collected outside the diary because Restart begins with an empty one. No frame
  // has run, so there is no Start among them.
  std::vector<std::string> hooks;
  Make("a")->OnHook = [&](std::string hook) { hooks.push_back(hook); };
  Restart();
  EXPECT_THAT(hooks, ElementsAre("Quit", "OnDisable", "OnDestroy"));
  EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(LifeCycle, InstantiatingSetsAllReferencesAndThenWakesParentsFirst) {
  const auto original = GameObject::CreateTemplate("root")->AddComponent<Probe>();
  EXPECT_FALSE(original) << "A template lives only while its root is referenced";

  const auto root = GameObject::CreateTemplate("root");
  const auto top = root->AddComponent<Probe>();
  // One reference points inside the copied tree and one outside it. The copy must point to its own
  // child, but to the same outside probe as the original.
  top->other = Make("child", root->transform());
  top->other->other = Make("outside");
  // Drops what waking the outside probe has written.
  Take();

  const auto copy = Instantiate(top);
  // "Awake with child" shows that the references are set before the first Awake. The root is also
  // enabled before its child wakes.
  EXPECT_THAT(Take(), ElementsAre("root.Awake with child", "root.OnEnable", "child.Awake with outside",
                                  "child.OnEnable"));
  EXPECT_EQ(copy->other, copy->transform()->Find("child")->GetComponent<Probe>());
  EXPECT_NE(copy->other, top->other);
  EXPECT_EQ(copy->other->other, top->other->other);
}

TEST_F(LifeCycle, MessagesReachDescribedMethodsOfActiveObjects) {
  const auto root = Make("root");
  // A disabled component still receives messages, but one on an inactive object does not.
  Make("on", root->transform())->SetEnabled(false);
  Make("off", root->transform())->gameObject()->SetActive(false);
  Take();

  EXPECT_TRUE(root->gameObject()->BroadcastMessage("Note", {"hello"}));
  // Ring takes no arguments, and the extra 42 is ignored. Note needs a string, so the 42 sent to
  // it below is reported in the log.
  EXPECT_TRUE(root->gameObject()->SendMessage("Ring", {42}));
  EXPECT_FALSE(root->gameObject()->SendMessage("Nobody"));
  EXPECT_THAT(Take(), ElementsAre("root.hello", "on.hello", "root.Ring"));

  root->gameObject()->SendMessage("Note", {42});
  EXPECT_TRUE(log.Has("Probe.Note does not take these arguments"));
}

TEST_F(LifeCycle, DelayedCallsFollowScaledTimeAndEndWithTheirOwner) {
  const auto a = Make("a");
  int rings = 0;
  a->OnHook = [&](std::string hook) { rings += hook == "Ring"; };
  a->InvokeRepeating("Ring", 1, 0.5f);
  Time::SetTimeScale(2);
  Advance(1);
  // At double speed one second counts as two, so the bell rings at 1, 1.5 and 2.
  EXPECT_EQ(rings, 3);

  a->CancelInvoke("Ring");
  EXPECT_FALSE(a->IsInvoking("Ring"));
  a->InvokeAfter(1, [&] { ++rings; });
  // The owner goes after 0.5 scaled seconds, before the call due at 1, which is dropped with it.
  Destroy(a, 0.5f);
  Advance(1);
  EXPECT_FALSE(a);
  EXPECT_EQ(rings, 3);
}

TEST_F(LifeCycle, ASingleLoadReplacesAllButWhatIsKept) {
  const auto asset = New<SceneAsset>();
  asset->SetName("Garden");
  asset->roots = {GameObject::CreateTemplate("tree"), GameObject::CreateTemplate("swing")};
  asset->roots[0]->AddComponent<Probe>()->other = asset->roots[1]->AddComponent<Probe>();
  const auto lost = Make("lost");
  const auto kept = Make("kept", GameObject::Create()->transform());
  // The kept object has a parent, so it must survive without being a root of its scene.
  KeepAcrossScenes(kept);
  Scenes::OnLoaded().Add([](Ref<Scene> scene, LoadSceneMode) { Slot<Diary>().push_back(scene->name()); });

  const auto load = Scenes::Load(asset);
  // With activation held back, progress stops at 0.9 and the old scene stays alive.
  load->allowSceneActivation = false;
  Step(2);
  EXPECT_TRUE(lost);
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);

  Take();
  load->allowSceneActivation = true;
  Step();
  auto diary = Take();
  // Cuts the diary after the first Start, as the rest of the frame does not matter here. The old
  // objects go before the new ones wake, and the loaded event comes between waking and Start.
  diary.resize(8);
  EXPECT_THAT(diary, ElementsAre("lost.OnDisable", "lost.OnDestroy", "tree.Awake with swing", "tree.OnEnable",
                                 "swing.Awake", "swing.OnEnable", "Garden", "tree.Start"));
  EXPECT_TRUE(kept && load->isDone());
  EXPECT_EQ(GameObject::Find("tree")->GetComponent<Probe>()->other->gameObject(), GameObject::Find("/swing"));

  Scenes::Unload(Scenes::LoadNow(*asset, LoadSceneMode::Additive));
  // These are the kept probe, two from the first load and two from the additive one; the templates
  // in the asset are not counted. Unloading takes effect with the next step, leaving three.
  EXPECT_EQ(FindObjectsOfType<Probe>().size(), 5u);
  Step();
  EXPECT_EQ(FindObjectsOfType<Probe>().size(), 3u);
}

}  // namespace
}  // namespace engine
