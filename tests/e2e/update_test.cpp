/*
 * Plays a content server that keeps publishing against the real program, and compares by MD5
 * digest what lies in the program's data folder with what was published. Publish makes the next
 * version and records its digests; Run and RunAndKill then start the program on one data folder,
 * so a start goes on from what the last one left. The launch script turns the outcome into an exit
 * code: 0 once the game is in and the hot fix settled, 3 for a failed download, 4 for a summary
 * without a hot fix.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include <csignal>
#include <random>
#include <set>

#include "engine/io/digest.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/zip.h"
#include "seed.h"
#include "support/nginx.h"
#include "support/packed_project.h"
#include "support/sample_bytes.h"

namespace playpen {
namespace {

namespace io = engine::io;
using testing::HasSubstr;
using Digests = std::map<std::string, std::string>;

/// Loads the summary, updates the game "Zoo", waits until no hot fix is left to fetch, and quits.
constexpr char kLaunchScript[] = R"(
  local function isHotFixSettled()
    local file <close> = io.open(Application.persistentDataPath .. "/AssetBundle/background/task_info.json")
    local tasks = file and file:read("a") or ""
    return tasks:find(SummaryModel.Instance.hotfixInfo.url:match(".*/"), 1, true) and not tasks:find('"_state": ?[013]')
  end
  local function start()
    local runner = GameObject("Runner"):AddComponent(Coroutine_Runner)
    local function quitWhenSettled()
      if isHotFixSettled() then Application.Quit(0) else runner:YieldAndCallback(WaitForSeconds(0.1), quitWhenSettled) end
    end
    GameDownloaderManager.Instance.OnDone:Add(function(downloader)
      if downloader.IsFailed then Application.Quit(3) else quitWhenSettled() end
    end)
    runner:YieldAndCallback(SummaryModel.Load("test"), function()
      if not SummaryModel.Instance.hotfixInfo then return Application.Quit(4) end
      local _ = GameManager.Instance
      GameDownloaderManager.Instance:StartDownload(SummaryModel.Instance.upurl, "Zoo")
    end)
  end
  return {New = function() return {Start = start} end})";

/// The real program, with nginx over TLS as its content server.
class Update : public testing::Test {
 protected:
  static constexpr int kBundles = 5;

  // Packs the app before the first Publish, so Zoo is not yet in the project and has to come from
  // the server. The certificate of nginx goes in as a trusted one for the TLS connection.
  Update() {
    project
        .Write("Assets/MainApp/Prefabs/GameLaunch.prefab", R"({"components": [
          {"type": "LuaBehaviourMain", "luaScript": "Assets/MainApp/LuaScripts/Launch.lua.txt"}]})")
        .Write("Assets/MainApp/LuaScripts/CommonMain.lua.txt", "")
        .Write("Assets/MainApp/LuaScripts/GameMain.lua.txt", "GameMain = {Start = function() end}")
        .Write("Assets/MainApp/LuaScripts/Launch.lua.txt", kLaunchScript)
        .Write("Assets/Resources/SettingAsset.asset",
               R"({"type": "SettingAsset", "IsLogEnabled": true, "IsUsingServer": true})")
        .Write("Assets/StreamingAssets/authority.pem", io::ReadFile(nginx.certificateFile()))
        .Write("app.json", R"({"trustedCertificates": "StreamingAssets/authority.pem"})")
        .PackWhole(folder.path());
  }

  /// A new version of the game, which changes, adds and drops bundles, and a new hot fix.
  void Publish() {
    ++version;
    // Compression alternates: even versions have it, odd ones do not.
    project.Write("Assets/Game/Zoo/pack.json",
                  fmt::format(R"({{"version": {}, "compress": {}}})", version, version % 2 == 0));
    project.Remove(fmt::format("Assets/Game/Zoo/Part{}/data.bytes", version - 1));
    // Version 1 writes Part1 to Part5; version 2 drops Part1, rewrites Part2 to Part5 and adds
    // Part6. The seeds, 101 to 105 and then 202 to 206, differ between versions, so a stale bundle
    // shows in its digest.
    for (int i = version; i < version + kBundles; ++i) {
      project.Write(fmt::format("Assets/Game/Zoo/Part{}/data.bytes", i),
                    test::SampleBytes(200'000, version * 100 + i));
      // The names stay 0 to 4 in every version, so a later hot fix has to replace the files of the
      // earlier one.
      folder.Write(fmt::format("patch/extras/{}", i - version), test::SampleBytes(5'000, version * 100 + i));
    }
    // The version is in the folder because the launch script searches the stored tasks for the URL
    // up to its last slash; in a shared folder, an older hot fix's task would match too.
    const std::string hotFix = fmt::format("fix/{}/fix.zip", version);
    const auto pointer =
        engine::Json::Object().Set("url", nginx.Url(hotFix)).Set("luaCmd", "print('fix ran')");
    project.Write("summary.json",
                  engine::Json::Object().Set("upurl", nginx.Url()).Set("hotfixInfo", pointer).Dump());
    project.Pack(folder / "release");
    io::CopyFolder(folder / "release/server", folder / "site");
    io::ZipFolder(folder / "patch", folder / "site/" + hotFix);

    latest = DigestsOf(folder / "release/app/StreamingAssets/AssetBundle", "zoo");
    latest.merge(DigestsOf(folder / "patch", "extras"));
    // Keeps pairs of path and digest from all versions, so that after a kill a file may be old but
    // not a mixture.
    everPublished.insert(latest.begin(), latest.end());
  }

  // Keys are relative to `root`, such as "zoo/" and a file name, so that digests of published and
  // installed folders compare directly.
  static Digests DigestsOf(const std::string& root, const std::string& pack) {
    Digests digests;
    for (const std::string& name : io::ListFilesBelow(root + "/" + pack)) {
      digests[pack + "/" + name] = io::Md5OfFile(root + "/" + pack + "/" + name);
    }
    return digests;
  }

  // Files that end in ".download" stay in, so one left behind makes the comparison with `latest`
  // fail.
  Digests Installed() const {
    Digests installed = DigestsOf(folder / "data/files/AssetBundle", "zoo");
    installed.merge(DigestsOf(folder / "data/files/AssetBundle", "extras"));
    // Files on their way: the app never opens these.
    std::erase_if(installed, [](const auto& file) { return file.first.ends_with(".draft"); });
    return installed;
  }

  std::vector<std::string> Command() const {
    return {test::BuildPath("bin/playpen"),
            "--headless",
            "--size",
            "64x64",
            "--step",
            "0.05",
            "--services",
            io::ParentFolder(nginx.Url()),
            "--app",
            folder / "app",
            "--data",
            folder / "data"};
  }

  /// Answers the log of a run that ends by itself.
  std::string Run() {
    const test::ProgramResult result = test::RunProgram(Command());
    EXPECT_EQ(result.exitCode, 0) << result.output;
    return result.output;
  }

  /// Kills a run so many lines of its log after one that holds `mark`, unless it has ended by then.
  void RunAndKill(const char* mark, int lines) {
    test::Program program(Command());
    try {
      // A run that ends before the awaited line throws here, which is no failure: its exit code is
      // checked below.
      program.AwaitLine(mark);
      while (lines-- > 0) program.AwaitLine("");
    } catch (const std::runtime_error&) {
    }
    program.Signal(SIGKILL);
    const test::ProgramResult result = program.Wait();
    // 137 if the signal ended it, 0 if it had finished first; the script's 3 and 4 still fail the
    // test.
    EXPECT_THAT(result.exitCode, testing::AnyOf(0, 128 + SIGKILL)) << result.output;
    for (const auto& file : Installed()) {
      EXPECT_TRUE(file.first.ends_with(".download") || everPublished.contains(file))
          << file.first << " is not whole";
    }
  }

  // Declared before nginx, which is built from its path and, destroyed in reverse order, goes
  // before the folder does.
  test::TemporaryFolder folder;
  test::Nginx nginx{folder / "site"};
  test::Project project;
  int version = 0;
  Digests latest;
  std::set<Digests::value_type> everPublished;
};

TEST_F(Update, InstallsAGameAtOnceAndAHotFixAtTheNextStart) {
  Publish();
  EXPECT_THAT(Run(), testing::Not(HasSubstr("fix ran")));
  // No "extras" yet: the first run has fetched the hot fix but not unpacked it.
  EXPECT_EQ(Installed(), DigestsOf(folder / "release/app/StreamingAssets/AssetBundle", "zoo"));
  EXPECT_THAT(Run(), HasSubstr("fix ran"));
  EXPECT_EQ(Installed(), latest);
}

TEST_F(Update, ConvergesAfterKillsAtRandomMoments) {
  constexpr int kRounds = 5;
  constexpr int kLinesOfAnUpdate = 60;
  constexpr int kLinesOfADeployment = 3;
  const unsigned seed = test::RandomSeed();
  // The seed fixes how many lines pass before each kill, not the exact moment within the program.
  std::minstd_rand dice(seed);
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(fmt::format("round {} of seed {}", round, seed));
    Publish();
    RunAndKill("REQUEST: ", dice() % kLinesOfAnUpdate);
    // The server may move on while an update lies unfinished.
    if (round % 2 == 1) Publish();
    Run();
    // Aims at the start that has a fetched hot fix to install, and kills it 0 to 2 lines after the
    // mark.
    RunAndKill("launch finish", dice() % kLinesOfADeployment);
    Run();
    // A hot fix fetched in one run is installed in the next, so a second run is needed in case the
    // first had to fetch.
    Run();
    ASSERT_EQ(Installed(), latest);
  }
}

}  // namespace
}  // namespace playpen
