#include "debugtools/runtime_debug.h"

#include "engine/scene/scene.h"
#include "support/engine_test.h"
#include "support/touches.h"

namespace playpen {
namespace {

using enum CommandPosEnum;
using engine::Vector2;
using testing::ElementsAre;
using testing::IsEmpty;

/// On this screen a place has a radius of 216 pixels.
class TapSwitch : public test::EngineTest {
 protected:
  static constexpr Vector2 kTop = {540, 1900};
  static constexpr Vector2 kLeft = {10, 960};

  TapSwitch() { test::SetScreenSize(1080, 1920); }

  void Create(std::vector<CommandPosEnum> sequence) {
    RuntimeDebug::CreateRuntimeCommand("Switch", sequence, [this](bool on) { states.push_back(on); });
    Step();
  }

  std::vector<bool> states;
};

TEST_F(TapSwitch, FlipsInTheFrameAfterEachWholeSequence) {
  Create({Top, Left});
  test::Tap(kTop);
  engine::Scenes::Load(engine::New<engine::SceneAsset>());
  Advance(30);
  test::Press(kLeft);
  EXPECT_THAT(states, IsEmpty());
  test::Release();
  EXPECT_THAT(states, ElementsAre(true));
  EXPECT_TRUE(log.Has("Passed: Switch     Left    <----1"));
  EXPECT_TRUE(log.Has(engine::LogType::Warning, "Succeed: Switchenabled True"));
  test::Tap(kTop);
  test::Tap(kLeft);
  EXPECT_THAT(states, ElementsAre(true, false));
}

TEST_F(TapSwitch, AWrongPressStartsOverAndDoesNotCountItself) {
  Create({Top, Left});
  for (Vector2 at : {kTop, kTop, kLeft}) test::Tap(at);
  EXPECT_THAT(states, IsEmpty());
  for (Vector2 at : {kTop, kLeft}) test::Tap(at);
  EXPECT_THAT(states, ElementsAre(true));
}

TEST_F(TapSwitch, APlaceIsACircleAroundItsAnchor) {
  Create({});
  const auto command = engine::FindObjectOfType<RuntimeDebug>();
  const std::tuple<CommandPosEnum, Vector2, bool> cases[] = {
      {LeftTop, {200, 1900}, true},       {Top, {540, 1700}, false},
      {Top, {540, 1704}, true},           {RightTop, {1000, 1900}, true},
      {Right, {1000, 960}, true},         {RightBottom, {1000, 9}, true},
      {Bottom, {540, 216}, true},         {LeftBottom, {160, 160}, false},
      {LeftBottom, {150, 150}, true},     {Left, {217, 960}, false},
      {CommandPosEnum(8), {0, 0}, false}, {CommandPosEnum(-1), {0, 0}, false}};
  for (const auto& [place, at, hits] : cases) {
    test::Tap(at);
    EXPECT_EQ(command->ValidateClickPos(place), hits)
        << static_cast<int>(place) << " " << at.x << "," << at.y;
  }
  EXPECT_THAT(states, IsEmpty());
}

}  // namespace
}  // namespace playpen
