/*
 * Feeds touches, scripts, window events and locales into the engine and reads the public state
 * frame by frame. Events given to Post wait for a Step, so a test can queue several and then see
 * what each frame makes of them. After a test::Press, Move or Release the new state can be read at
 * once. Listener records the messages and pauses that reach a component.
 */
#include "engine/device/device.h"

#include <cstdlib>

#include "engine/device/input.h"
#include "engine/device/java.h"
#include "engine/device/screen.h"
#include "support/engine_test.h"
#include "support/touches.h"

namespace engine {
namespace {

using enum FingerEvent::Kind;
using testing::ElementsAre;

/// Each touch as "FINGER PHASE X+DELTA".
std::vector<std::string> Touches() {
  const char* phases[] = {"began", "moved", "still", "ended"};
  std::vector<std::string> touches;
  for (const Touch& touch : Input::touches()) {
    touches.push_back(fmt::format("{} {} {}{:+}", touch.fingerId, phases[static_cast<int>(touch.phase)],
                                  touch.position.x, touch.deltaPosition.x));
  }
  return touches;
}

class Listener : public Component {
 public:
  std::vector<std::string> heard;

  static void Describe(ClassBuilder<Listener>& type) {
    type.Method("Say", [](Listener& self, std::string text) { self.heard.push_back(text); });
    type.Method("Ping", [](Listener& self) { self.heard.push_back("ping"); });
  }

 private:
  void OnApplicationPause(bool isPaused) override { heard.push_back(isPaused ? "paused" : "resumed"); }
};

using DeviceTest = test::EngineTest;

TEST_F(DeviceTest, ATouchGoesThroughItsPhases) {
  test::Press({10, 5});
  EXPECT_THAT(Touches(), ElementsAre("0 began 10+0"));
  Step();
  EXPECT_THAT(Touches(), ElementsAre("0 still 10+0"));
  Input::Post(FingerEvent{Move, 0, 12, 5});
  // The posted move to 12 and this one to 15 fall into the same frame and show as one move of 15 -
  // 10 = 5.
  test::Move({15, 5});
  EXPECT_THAT(Touches(), ElementsAre("0 moved 15+5"));
  test::Release({14, 5});
  // The lift brings its own position, hence 14 - 15 = -1. An ended touch is listed for this one
  // frame and is gone after the next Step.
  EXPECT_THAT(Touches(), ElementsAre("0 ended 14-1"));
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_THROW(Input::GetTouch(0), Error);
}

TEST_F(DeviceTest, TapsQuickerThanAFrameAreNotLost) {
  // Two whole taps of one finger are queued before any frame. The finger shows one phase per
  // frame, so the four events spread over four frames instead of cancelling out.
  for (float x : {1.f, 2.f}) {
    Input::Post(FingerEvent{Down, 3, x, 0});
    Input::Post(FingerEvent{Up, 3, x, 0});
  }
  for (const char* expected : {"3 began 1+0", "3 ended 1+0", "3 began 2+0", "3 ended 2+0"}) {
    Step();
    EXPECT_THAT(Touches(), ElementsAre(expected));
  }
}

TEST_F(DeviceTest, TakesTenFingersAndIgnoresStrayEvents) {
  // Neither finger is down, so a lift or a move creates no touch.
  Input::Post(FingerEvent{Up, 4, 0, 0});
  Input::Post(FingerEvent{Move, 5, 0, 0});
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
  // Thirteen fingers, -1 to 11, go down in one frame, and ten touches come of it.
  for (int finger = -1; finger < 12; ++finger) Input::Post(FingerEvent{Down, finger, 0, 0});
  Step();
  EXPECT_EQ(Input::touchCount(), 10);
}

TEST_F(DeviceTest, ThePrimaryPointerIsTheFirstFinger) {
  test::Press({1, 1}, 2);
  EXPECT_TRUE(Input::pointerDown() && Input::pointerHeld());
  // Finger 2 came first and stays the primary pointer, whatever the ids, so this press is no
  // pointerDown.
  test::Press({9, 9}, 0);
  EXPECT_FALSE(Input::pointerDown());
  test::Release({2, 2}, 2);
  EXPECT_TRUE(Input::pointerUp() && !Input::pointerHeld());
  // Finger 0 is still down but does not take over: the position stays where finger 2 was lifted.
  // Once no finger is left, the next press is primary again.
  test::Move({8, 8}, 0);
  EXPECT_EQ(Input::pointerPosition(), Vector2(2, 2));
  test::Release(0);
  test::Press({7, 7}, 1);
  EXPECT_TRUE(Input::pointerDown());
}

TEST_F(DeviceTest, AScriptStandsStillUntilTheLogHasHadEachTextInTurn) {
  Device::Play(
      ParseInputScript("2 wait is ready\n3 text a\n4 wait done\n4 wait ready\n4 text b\n5 quit", "script"));
  // Gives one place per frame, with a dot for a frame without text, so the result shows when a
  // text came.
  const auto typedIn = [this](int frames) {
    std::string typed;
    for (int i = 0; i < frames; ++i) {
      Step();
      typed += Input::typedText().empty() ? "." : Input::typedText();
    }
    return typed;
  };
  // This comes before the first wait is met, so it does not count for the later wait for "done".
  Log::Info("done, but out of turn");
  EXPECT_EQ(typedIn(5), ".....");
  Log::Info("It is ready now");
  Log::Info("done");
  // The script stood at frame 2 and goes on from there: frame 3 types a, and at frame 4 the "done"
  // logged after the first match is accepted. The next wait needs a "ready" later than that
  // "done", so the earlier one does not serve.
  EXPECT_EQ(typedIn(5), ".a...");
  Log::Info("ready");
  EXPECT_EQ(typedIn(1), "b");
  EXPECT_FALSE(Runtime::Current().quitRequested());
  Step();
  EXPECT_TRUE(Runtime::Current().quitRequested());
}

TEST_F(DeviceTest, PlaysEachLineOfAScriptInItsFrame) {
  const auto listener = Spawn<Listener>();
  listener->SetName("Ear");
  Device::Play(
      ParseInputScript("2 down 0 3 4\n2 text hi\n3 message Ear Say a b\n3 message Ear Ping\n"
                       "3 message Nobody Ping",
                       "script"));
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
  Step();
  EXPECT_THAT(Touches(), ElementsAre("0 began 3+0"));
  EXPECT_EQ(Input::typedText(), "hi");
  Step();
  EXPECT_EQ(Input::typedText(), "");
  // The rest of the line, "a b", arrives as a single argument.
  EXPECT_THAT(listener->heard, ElementsAre("a b", "ping"));
  EXPECT_TRUE(log.Has(LogType::Warning, "Nobody"));
}

TEST_F(DeviceTest, TheWindowResizesPausesAndQuits) {
  const auto listener = Spawn<Listener>();
  Device::Post(ResizeEvent{300, 400});
  // Only a change of focus is passed on: the first true and the second false repeat the state
  // before them, so four events give two calls.
  for (bool focused : {true, false, false, true}) Device::Post(FocusEvent{focused});
  Step();
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 300, 400}));
  EXPECT_THAT(listener->heard, ElementsAre("paused", "resumed"));
  EXPECT_FALSE(runtime().quitRequested());
  Device::Post(CloseEvent{});
  Step();
  EXPECT_TRUE(runtime().quitRequested());
}

TEST_F(DeviceTest, TheLanguageFollowsTheLocale) {
  using enum SystemLanguage;
  for (const auto& [locale, language] : {std::pair{"zh_CN.UTF-8", ChineseSimplified},
                                         {"zh_HK", ChineseTraditional},
                                         {"de_DE.UTF-8", Unknown},
                                         {"C.UTF-8", English}}) {
    // The environment is set before the restart, so that each run starts under its own locale.
    setenv("LC_ALL", locale, true);
    Restart();
    EXPECT_EQ(Device::systemLanguage(), language) << locale;
  }
}

TEST_F(DeviceTest, ACallWithoutAJavaSideIsAnError) {
  EXPECT_THROW(CallJava({"a.B", "c"}), Error);
}

}  // namespace
}  // namespace engine
