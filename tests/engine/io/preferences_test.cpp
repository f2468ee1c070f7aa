/*
 * Runs Preferences and Application against real files in a test folder, restarting the engine to
 * see what the next run reads. Preferences tests write values, end the run normally or as if
 * killed, and then read again. Application tests write app.json first, since its contents are
 * looked at only after a restart.
 */
#include "engine/io/preferences.h"

#include "engine/io/application.h"
#include "engine/io/files.h"
#include "support/real_time.h"

namespace engine {
namespace {

using namespace std::string_literals;

class PreferencesThreaded : public test::EngineTest {
 protected:
  /// Restarts on the file as it is at this moment, as if the process had been killed.
  void KillAndRestart() {
    // The copy is taken before Restart, so nothing the ending run still writes can reach the next
    // one. Afterwards file() names the copy, because it follows options.dataFolder.
    io::CopyFile(file(), folder / "after-kill/preferences.json");
    options.dataFolder = folder / "after-kill";
    Restart();
  }

  std::string file() const { return options.dataFolder + "/preferences.json"; }
};

TEST_F(PreferencesThreaded, KeepTheirValuesAndKindsAcrossRuns) {
  Preferences::SetInt("int", -7);
  Preferences::SetFloat("whole", 2);
  Preferences::SetFloat("tenth", 0.1f);
  Preferences::SetString("text", "图\n\"");
  // The s suffix keeps the zero byte, so the value is three bytes long and not valid UTF-8.
  Preferences::SetString("bytes", "\xFF\0a"s);
  Preferences::SetInt("gone", 1);
  Preferences::DeleteKey("gone");
  Restart();

  EXPECT_EQ(Preferences::GetInt("int"), -7);
  EXPECT_EQ(Preferences::GetFloat("whole"), 2);
  // A float stays a float even when its value is whole, so reading it as an int gives the default,
  // 5.
  EXPECT_EQ(Preferences::GetInt("whole", 5), 5);
  EXPECT_EQ(Preferences::GetFloat("tenth"), 0.1f);
  EXPECT_EQ(Preferences::GetString("text"), "图\n\"");
  EXPECT_EQ(Preferences::GetString("bytes"), "\xFF\0a"s);
  EXPECT_FALSE(Preferences::HasKey("gone"));

  Preferences::DeleteAll();
  Restart();
  EXPECT_FALSE(Preferences::HasKey("int"));
}

TEST_F(PreferencesThreaded, SurviveAKillAfterSaveOrAfterAFewFrames) {
  Preferences::SetInt("unsaved", 1);
  // No Save is called here: stepping frames alone must bring the file into being.
  test::StepUntilReal([&] { return io::FileExists(file()); });
  Preferences::SetInt("saved", 1);
  Step();
  // No frame is stepped between this change and the kill, so only Save can have put the 2 in the
  // file.
  Preferences::SetInt("saved", 2);
  Preferences::Save();
  KillAndRestart();
  EXPECT_EQ(Preferences::GetInt("unsaved"), 1);
  EXPECT_EQ(Preferences::GetInt("saved"), 2);
}

TEST_F(PreferencesThreaded, UnreadableFilesAreSetAside) {
  // The first text is cut short. The second is well-formed JSON but still not accepted, and gets a
  // numbered name because the first file set aside must not be overwritten.
  for (const auto& [damaged, aside] :
       {std::pair("{\"a\": {\"in", ".unreadable"), {"{\"a\": 1}", ".unreadable2"}}) {
    io::WriteFile(file(), damaged);
    // This is the first Preferences call since the file was written, so the test relies on the
    // file being read at first use, not at start.
    EXPECT_FALSE(Preferences::HasKey("a"));
    Preferences::SetInt("b", 1);
    Restart();
    EXPECT_EQ(io::ReadFile(file() + aside), damaged);
  }
  EXPECT_EQ(log.Count("set aside"), 2);
  EXPECT_EQ(Preferences::GetInt("b"), 1);
}

using App = test::EngineTest;

TEST_F(App, TakesItsIdentityFromTheInstalledApp) {
  io::WriteFile(options.appFolder + "/app.json", R"({"version": "2.1", "allowPlainHttp": true})");
  Restart();
  EXPECT_EQ(Application::version(), "2.1");
  EXPECT_TRUE(Application::info().allowPlainHttp);
  EXPECT_EQ(Application::persistentDataPath(), options.dataFolder + "/files");
  EXPECT_TRUE(io::FolderExists(Application::temporaryCachePath()));

  io::WriteFile(options.appFolder + "/app.json", R"({"allowPlainHttp": true, "verison": "2.1"})");
  Restart();
  // One misspelled key costs the whole file: allowPlainHttp is spelled correctly and set to true,
  // yet reads as false.
  EXPECT_FALSE(Application::info().allowPlainHttp);
  EXPECT_TRUE(log.Has("app.json: unknown key verison"));
}

}  // namespace
}  // namespace engine
