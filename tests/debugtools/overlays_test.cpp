#include "debugtools/overlay/console_log_window.h"
#include "debugtools/overlay/daddy.h"
#include "engine/core/calendar.h"
#include "engine/device/input.h"
#include "engine/io/preferences.h"
#include "support/engine_test.h"
#include "support/lua.h"
#include "support/pixels.h"
#include "support/touches.h"

namespace playpen {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

void TapButton(std::string_view name) {
  test::Tap(engine::RectTransform::Of(GameObject::Find(name))->ScreenCenter());
}

using DaddyOverlay = test::EngineTest;

TEST_F(DaddyOverlay, OpensAtEightFingersOrAnError) {
  const auto daddy = Daddy::Instance();
  Log::Warning("only a warning");
  for (int finger = 0; finger < 7; ++finger) test::Press({500, 100}, finger);
  EXPECT_FALSE(daddy->isOpen);
  test::Press({500, 100}, 7);
  for (int finger = 0; finger < 8; ++finger) test::Release(finger);
  EXPECT_TRUE(daddy->isOpen);
  test::SaveScreenshot("daddy_commands");

  TapButton("Hide This");
  EXPECT_FALSE(GameObject::Find("Hide This"));
  Log::Error("broken");
  EXPECT_TRUE(daddy->isOpen && log.Has("broken"));

  const auto second = Spawn<Daddy>();
  Step();
  EXPECT_FALSE(second);
  EXPECT_EQ(Daddy::Instance(), daddy);
}

TEST_F(DaddyOverlay, TheLogWindowFiltersScrollsAndClears) {
  engine::Calendar::Set({2026, 3, 4, 5, 6, 7});
  const auto daddy = Daddy::Instance();
  for (int i = 0; i < 100; ++i) Log::Info("line {}", i);
  Log::Warning("careful");
  Log::Write(engine::LogType::Exception, "broken", "in a toy");
  log.TakeErrors();
  Step();
  TapButton("Show log window");
  TapButton("Bottom:0");
  const float end = daddy->scrollPos.y;
  EXPECT_GT(end, 768);
  test::SaveScreenshot("daddy_log");
  TapButton("Up");
  EXPECT_FLOAT_EQ(daddy->scrollPos.y, end - 50);
  TapButton("Top");
  test::Drag({600, 100}, {600, 400});
  EXPECT_GT(daddy->scrollPos.y, 200);

  TapButton("Warning");
  EXPECT_EQ(daddy->PrintEntries(),
            "03/04/2026 05:06:07:\n<color=yellow><b>careful</b>\n<size=14></size>\n\n</color>");
  EXPECT_EQ(GameObject::Find("Log/Content")->GetComponentInChildren<engine::Text>()->text(),
            daddy->PrintEntries());
  TapButton("Clear");
  TapButton("All");
  EXPECT_EQ(daddy->PrintEntries(), "");
  TapButton("Hide");
  EXPECT_TRUE(GameObject::Find("Show log window"));
}

TEST_F(DaddyOverlay, ReportsSayWhatChanged) {
  EXPECT_EQ(DaddyCommands::WriteKeyIntValue("coins,5"), ">> coins : 0 --> 5");
  EXPECT_EQ(DaddyCommands::WriteKeyFloatValue("speed,1.5"), ">> speed : 0 --> 1.5");
  EXPECT_EQ(DaddyCommands::WriteKeyStringValue("name,Bo"), ">> name :  --> Bo");
  for (const std::string& failure :
       {DaddyCommands::WriteKeyIntValue("coins,many"), DaddyCommands::WriteKeyStringValue("name"),
        DaddyCommands::LoadScene("Nowhere")}) {
    EXPECT_THAT(failure, StartsWith("<color=red>"));
  }
  EXPECT_EQ(engine::Preferences::GetInt("coins"), 5);
  InstantiateJson(
      R"({"components": [{"type": "AudioSource", "clip": "Assets/Resources/button.ogg", "playOnAwake": false}]})");
  EXPECT_EQ(DaddyCommands::ShowPlayingSound(""), ">> Audios:\n    [ button ] is  NOT  playing\n");
}

class LogWindow : public test::EngineTest {
 protected:
  LogWindow() { Step(); }

  std::vector<Ref<engine::Text>> Blocks() const {
    return window->contentGo->GetComponentsInChildren<engine::Text>(true);
  }

  const Ref<ConsoleLogWindow> window =
      InstantiateResource("ConsoleLogWindow/Window")->GetComponent<ConsoleLogWindow>();
};

TEST_F(LogWindow, PopsUpAtAnErrorWithTheNewestOnTop) {
  Log::Warning("earlier");
  Log::Write(engine::LogType::Error, "broken", "here");
  EXPECT_TRUE(log.Has("broken"));
  EXPECT_FALSE(window->panelGo->activeSelf());
  Step();
  EXPECT_TRUE(window->panelGo->activeSelf());
  EXPECT_THAT(
      Blocks().at(0)->text(),
      StartsWith("\n<color=red><b>broken</b>\n<size=20>here</size></color>\n<color=yellow><b>earlier"));
  test::SaveScreenshot("log_window");

  TapButton("Clear");
  Step();
  EXPECT_EQ(Blocks().at(0)->text(), "\n<color=white><b>clicked:Clear</b>\n<size=20></size></color>");
  TapButton("Close");
  EXPECT_FALSE(window->panelGo->activeSelf());
  EXPECT_TRUE(Blocks().empty());
}

TEST_F(LogWindow, ReusesItsOldestBlock) {
  test::Lua lua;
  lua.Set("window", window);
  lua.Run(R"(for letter in ('abcd'):gmatch('.') do print(letter .. (' '):rep(10000)) end
             window.m_logEntries:Add('no kind')
             window:SetVisible(true))");
  Step();
  ASSERT_EQ(Blocks().size(), 3u);
  EXPECT_THAT(Blocks()[0]->text(), HasSubstr("no kind"));
  EXPECT_THAT(Blocks()[2]->text(), HasSubstr("<b>c "));
  EXPECT_EQ(lua.Text("#ConsoleLogWindow.m_logEntries, window.m_IsVisible"), "0, true");
}

}  // namespace
}  // namespace playpen
