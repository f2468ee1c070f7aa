#include <gmock/gmock.h>

#include "engine/io/files.h"
#include "support/program.h"
#include "support/sample_bytes.h"
#include "support/scripted_app.h"

namespace playpen {
namespace {

using testing::HasSubstr;

constexpr int kOpeningFrame = 60;
constexpr int kClosingFrame = 2400;

/// The console's five taps on a screen of 64 by 64 pixels, as lines of an input file.
std::string Taps(int frame) {
  std::string lines;
  for (const char* place : {"1 32", "32 1", "63 32", "32 63", "1 32"}) {
    lines += fmt::format("{0} down 0 {2}\n{1} up 0 {2}\n", frame, frame + 1, place);
    frame += 2;
  }
  return lines;
}

class ConsoleOfTheProgram : public testing::Test {
 protected:
  ConsoleOfTheProgram() {
    app.Write("Assets/Resources/ServerSettings.asset",
              R"({"type": "ServerSettings", "consoleAddress": "127.0.0.1", "consolePort": 0})");
    app.Write("Assets/Resources/SettingAsset.asset", R"({"type": "SettingAsset", "GameName": "Ark"})");
    // Input is played by frame, so frames crawl until the test is ready for the closing taps.
    app.Script("MainApp", "CommonMain",
               fmt::format(R"(
      function Update()
        if Time.frameCount > {} and not hurry then os.execute("sleep 0.05") end
        if Time.frameCount == {} then io.stderr:write("tapped again\n") end
      end)",
                           kOpeningFrame + 20, kClosingFrame + 20));
    app.OnStart("MainApp", "pack = 'container'; GameManager.Instance:StartGame('Ark')");
    app.Script("Game/Ark", "CommonMain", "");
    app.OnStart("Game/Ark", "pack = 'game'");
  }

  void Start() {
    const std::string input = app.installed.Write("input.txt", Taps(kOpeningFrame) + Taps(kClosingFrame));
    program.emplace(app.Install({"--size", "64x64", "--step", "0.02", "--input", input}));
    const std::string line = program->AwaitLine("Starting Console Server on port : ");
    m_port = line.substr(line.rfind(' ') + 1);
  }

  test::ProgramResult Curl(const std::string& path, std::vector<std::string> options = {}) const {
    options.insert(options.begin(),
                   {"curl", "--silent", "--noproxy", "*", "http://127.0.0.1:" + m_port + path});
    return test::RunProgram(options);
  }

  /// Answers the console's whole output.
  std::string Enter(const std::string& line) const {
    Curl("/console/run", {"--get", "--data-urlencode", "command=" + line});
    return Curl("/console/out").output;
  }

  test::ScriptedApp app;
  std::optional<test::Program> program;

 private:
  std::string m_port;
};

TEST_F(ConsoleOfTheProgram, OpensAndClosesByTapsAndServesCurlInBetween) {
  Start();
  EXPECT_THAT(Enter("as pet cat"), HasSubstr("added pet = cat"));

  const std::string bytes = test::SampleBytes(1'000'000);
  const std::string sent = app.installed.Write("sent.bin", bytes);
  EXPECT_EQ(Curl("/upload", {"-F", "file=@" + sent, "-F", "filename=toys/a.bin"}).output,
            "Received successfully: toys/a.bin");
  EXPECT_TRUE(engine::io::ReadFile(app.installed / "data/files/toys/a.bin") == bytes);
  EXPECT_TRUE(Curl("/download/toys/a.bin").output == bytes);

  Enter("lua");
  EXPECT_THAT(Enter("print(pack .. ' has a ' .. Preferences.GetString('pet', ''))"),
              HasSubstr("game has a cat"));
  EXPECT_THAT(Enter("error(pack .. ' broke')"), HasSubstr("xLuvia exception : chunk:1: game broke"));
  Enter("exit");
  Enter("luam");
  EXPECT_THAT(Enter("print(pack .. ' here')"), HasSubstr("container here"));

  Enter("hurry = true");
  program->AwaitLine("tapped again");
  constexpr int kCouldNotConnect = 7;
  EXPECT_EQ(Curl("/").exitCode, kCouldNotConnect);
}

TEST_F(ConsoleOfTheProgram, ALuaLineBeforeAnyGameHasStartedFindsNoneOfTheContainersScripts) {
  app.OnStart("MainApp", "pack = 'container'");
  Start();
  Enter("lua");
  EXPECT_THAT(Enter("print('game has ' .. tostring(pack))"), HasSubstr("game has nil"));
}

TEST_F(ConsoleOfTheProgram, HasNoLuaUnderTheLauncherWithoutScripts) {
  app.Write("Assets/Resources/Scenes/Main.scene", R"({"components": [{"type": "OrrinGameLauncher"}]})");
  Start();
  EXPECT_THAT(Enter("luam"), HasSubstr("Lua callback not registered"));
}

}  // namespace
}  // namespace playpen
