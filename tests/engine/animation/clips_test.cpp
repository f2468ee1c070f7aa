/*
 * Plays clips and state machines in a running engine and compares the animated properties and the
 * events heard with values worked out by hand. Each case puts its JSON into the resources, loads
 * it back by name, gives it to a player on the listener's object and moves time on with Advance or
 * Step. Tracks write to that object or its children, and events arrive through Listener::Hear. A
 * frame lasts 1/60 s.
 */
#include "engine/animation/clip_player.h"
#include "engine/animation/state_machine.h"
#include "engine/asset/resources.h"
#include "engine/render/sprite_renderer.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using test::Near;
using testing::ElementsAre;
using testing::HasSubstr;

struct Listener : Component {
  std::string heard;
  Action onHear;

  // Events find this method by the name given in Describe. The text is stored before onHear runs,
  // since that callback may destroy this component.
  void Hear(std::string text) {
    heard += text;
    onHear();
  }
  static void Describe(ClassBuilder<Listener>& type) { type.Method("Hear", &Listener::Hear); }
};

// At time t this gives x = 60t: 30 at half a second, and one unit more each frame.
constexpr const char* kSlide = R"({"property": "localPosition.x", "keys": [[0, 0], [1, 60]]})";

class Clips : public test::EngineTest {
 protected:
  // Clips are numbered from Clip1, so a test can load several under names of their own. Tests with
  // a single clip pass "Clip1" to Play and GetState.
  Ref<ClipPlayer> PlayerOf(const std::string& clipText) {
    const std::string name = fmt::format("Clip{}", ++m_clips);
    AddResource(name + ".clip", clipText);
    const auto player = listener->gameObject()->AddComponent<ClipPlayer>();
    player->SetClips({Resources::Load<Clip>(name)});
    player->Play(name);
    return player;
  }

  Ref<StateMachinePlayer> MachineOf(const std::string& layers) {
    AddResource("Box.machine", R"({"layers": )" + layers + "}");
    const auto player = listener->gameObject()->AddComponent<StateMachinePlayer>();
    player->SetMachine(Resources::Load<StateMachine>("Box"));
    return player;
  }

  float x() const { return listener->transform()->localPosition().x; }

  Ref<Listener> listener = Spawn<Listener>();

 private:
  int m_clips = 0;
};

TEST_F(Clips, AnimateAnyDescribedPropertyOfAnyChild) {
  const auto hand = GameObject::Create("Hand", GameObject::Create("Arm", listener->transform())->transform());
  const auto sprite = hand->AddComponent<SpriteRenderer>();
  const auto player = PlayerOf(R"({"tracks": [
      {"path": "Arm/Hand", "property": "localScale", "keys": [[0, [1, 1, 1], "InQuad"], [1, [5, 9, 1]]]},
      {"path": "Arm/Hand", "property": "localRotation", "keys": [[0, [0, 0, 0]], [1, [0, 0, 90]]]},
      {"path": "Arm/Hand", "property": "localPosition.y", "curve": {"keys": [[0, 0, 0, 4], [1, 2, 0, 0]]}},
      {"path": "Arm/Hand", "component": "SpriteRenderer", "property": "color.a", "keys": [[0.25, 1], [0.75, 0]]},
      {"path": "Arm/Hand", "component": "SpriteRenderer", "property": "sortingOrder", "keys": [[0, 0], [1, 7.4]]},
      {"property": "localPosition.x", "keys": [[0, 3, "Step"], [1, 8]]},
      {"path": "Arm", "component": "GameObject", "property": "activeSelf", "keys": [[0, true], [0.5, false]]}]})");
  // Halfway, InQuad has covered 0.5 * 0.5 = 0.25 of the way, so the scale is 1 + 4 * 0.25 = 2 by 1
  // + 8 * 0.25 = 3. The curve leaves 0 with slope 4 and arrives flat at 2, giving 4 * 0.125 + 2 *
  // 0.5 = 1.5. The sorting order rounds 3.7 to 4.
  Advance(0.5);
  EXPECT_THAT(hand->transform()->localScale(), Near(Vector3(2, 3, 1)));
  EXPECT_THAT(hand->transform()->localEulerAngles(), Near(Vector3(0, 0, 45)));
  EXPECT_THAT(hand->transform()->localPosition(), Near(Vector3(0, 1.5, 0)));
  EXPECT_THAT(sprite->color(), Near(kWhite.WithAlpha(0.5f)));
  EXPECT_EQ(sprite->sortingOrder(), 4);
  EXPECT_EQ(x(), 3);
  EXPECT_FALSE(hand->activeInHierarchy());
  Advance(0.5);
  EXPECT_EQ(x(), 8);
  EXPECT_FALSE(player->isPlaying());
}

TEST_F(Clips, WrapTheirTimeAndTheirEvents) {
  const std::tuple<const char*, float, bool, const char*> cases[] = {{"Once", 60, false, "<|>"},
                                                                     {"Hold", 60, true, "<|>"},
                                                                     {"Loop", 45, true, "<|><|"},
                                                                     {"PingPong", 15, true, "<|>|"}};
  for (const auto& [mode, endX, playing, heard] : cases) {
    SCOPED_TRACE(mode);
    listener = Spawn<Listener>();
    const auto player = PlayerOf(fmt::format(
        R"({{"wrapMode": "{}", "tracks": [{}], "events": [[1, "Hear", ">"], [0, "Hear", "<"], [0.5, "Hear", "|"]]}})",
        mode, kSlide));
    // 1.75 s is 0.75 into Loop's second round, so x is 45, and passing the seam sounds both the
    // end and the start. PingPong is on its way back at 0.25, so x is 15, with its end heard once
    // at the turn.
    Advance(1.75);
    EXPECT_NEAR(x(), endX, 0.01);
    EXPECT_EQ(player->isPlaying(), playing);
    EXPECT_EQ(listener->heard, heard);
  }
}

TEST_F(Clips, TenPlayersOfOneClipEachHearItsEndOnce) {
  const Ref<Clip> clip = PlayerOf(R"({"length": 0.5})")->clips().front();
  std::vector<Ref<Listener>> listeners;
  for (int i = 0; i < 10; ++i) {
    const auto player = listeners.emplace_back(Spawn<Listener>())->gameObject()->AddComponent<ClipPlayer>();
    player->SetClips({clip});
    player->playOnStart = true;
    // The same event is added to the shared clip ten times, yet each listener must hear one "end",
    // so adding an event that is already there changes nothing.
    clip->AddEvent({clip->length(), "Hear", "end"});
  }
  Step(29);
  EXPECT_EQ(listeners.back()->heard, "");
  Step(31);
  for (const auto& each : listeners) EXPECT_EQ(each->heard, "end");
}

TEST_F(Clips, AReceiverMayReplayOrDestroyThePlayer) {
  const auto player = PlayerOf(R"({"length": 0.5, "events": [[0.5, "Hear", "a"], [0.5, "Hear", "b"]]})");
  // Play is called while "a" is being delivered, yet "b", due at the same moment, must still be
  // heard. The clip then runs a second half second, hence "abab".
  listener->onHear = [&] { player->Play("Clip1"); };
  Advance(1);
  EXPECT_EQ(listener->heard, "abab");
  listener->onHear = [&] { DestroyImmediate(listener->gameObject()); };
  Advance(1);
  EXPECT_FALSE(player);
}

TEST_F(Clips, AStateCanBeSampledAndPausedByHand) {
  const auto player = PlayerOf(fmt::format(R"({{"tracks": [{}]}})", kSlide));
  const Ref<ClipState> state = player->GetState("Clip1");
  state->SetTime(0.5f);
  player->Sample();
  // With the state disabled, frames pass and x keeps the sampled 30. Play enables it again and
  // goes on from the kept 0.5 s, while Stop takes the time back to 0.
  state->enabled = false;
  Step(5);
  EXPECT_EQ(x(), 30);
  player->Play("Clip1");
  Step();
  EXPECT_NEAR(x(), 31, 0.01);
  player->Stop();
  EXPECT_EQ(state->time(), 0);
}

TEST_F(Clips, AMissingChildIsReportedOnceAndTheRestPlays) {
  PlayerOf(fmt::format(
      R"({{"tracks": [{{"path": "Tail", "property": "localScale.x", "keys": [[0, 1]]}}, {}]}})", kSlide));
  Advance(0.5);
  EXPECT_NEAR(x(), 30, 0.01);
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("the Transform of \"Tail\"")));
}

TEST_F(Clips, BadFilesAreRefusedWithTheirPlace) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"clip", R"({"tracks": [{"component": "Ghost"}]})", "tracks[0]: \"Ghost\" is no class of component"},
      {"clip", R"({"tracks": [{"property": "localScale.w"}]})", "no property \"localScale.w\""},
      {"clip", R"({"tracks": [{"property": "childCount"}]})", "no property \"childCount\""},
      {"clip", R"({"tracks": [{"property": "localScale"}]})", "tracks[0].keys: expected a list of keys"},
      {"clip", R"({"tracks": [{"property": "localScale.x", "keys": [[1, 0], [0, 0]]}]})",
       "keys[1]: keys must be in order"},
      {"clip", R"({"tracks": [{"property": "localScale.x", "keys": [[0, 0, "Wobbly"]]}]})", "Wobbly"},
      {"clip", R"({"length": -1})", "length"},
      {"machine", R"({"layers": [{}]})", "layers[0]: a layer needs a state"},
      {"machine", R"({"layers": [{"states": [{"name": "A", "clip": {}, "next": "B"}]}]})",
       "no next state \"B\""},
  };
  int number = 0;
  for (const auto& [extension, text, message] : cases) {
    const std::string name = fmt::format("Bad{}", ++number);
    AddResource(name + "." + extension, text);
    EXPECT_FALSE(Resources::Load<Object>(name)) << text;
    // A single matcher demands exactly one error per file. Taking the errors also empties the log
    // for the next case.
    EXPECT_THAT(log.TakeErrors(), ElementsAre(AllOf(HasSubstr(name), HasSubstr(message))));
  }
}

TEST_F(Clips, AStateMachinePlaysItsLayersAtItsSpeed) {
  const auto player = MachineOf(fmt::format(R"([
      {{"states": [{{"name": "Open", "speed": 2, "next": "Idle", "clip": {{"tracks": [{}], "events": [[1, "Hear", "open"]]}}}},
                  {{"name": "Idle", "clip": {{"length": 2}}}}]}},
      {{"states": [{{"name": "Rest", "clip": {{}}}},
                  {{"name": "Pin", "clip": {{"tracks": [{{"property": "localPosition.x", "keys": [[0, -1]]}}]}}}}]}}])",
                                            kSlide));
  // The speeds multiply: 0.5 for the player and 2 for Open make 1, so Open lasts one second. Idle
  // has no tracks, so x stays at 60 after the change.
  player->speed = 0.5f;
  Advance(0.5);
  EXPECT_NEAR(player->NormalizedTime(0), 0.5, 1e-4);
  EXPECT_NEAR(x(), 30, 0.01);
  Advance(0.5);
  EXPECT_EQ(listener->heard, "open");
  EXPECT_EQ(player->CurrentClip(0)->name(), "Idle");
  EXPECT_EQ(x(), 60);

  // At speed 0 the clock adds nothing, so Play at 0.25 and Advance(0) pose x at 60 * 0.25 = 15.
  // Pin belongs to layer 1, so layer 0 refuses it, and leaving the layer out finds it. Its -1 wins
  // because the later layer writes over the earlier one.
  player->speed = 0;
  EXPECT_TRUE(player->Play("Open", 0, 0.25f));
  player->Advance(0);
  EXPECT_EQ(x(), 15);
  EXPECT_FALSE(player->Play("Pin", 0));
  EXPECT_TRUE(player->Play("Pin"));
  Step();
  EXPECT_EQ(x(), -1);
  EXPECT_EQ(player->NormalizedTime(0), 0.25f);
}

}  // namespace
}  // namespace engine
