/*
 * Packs small projects written on the spot and checks either the files that come out or the one
 * message that explains a refusal. A shared fixture lays down a main app and two games, Zoo and
 * Farm; a test then adds, replaces or removes files, calls Pack with an output folder, and reads
 * back the "app" and "server" trees below it. Warnings are counted in the log that the fixture's
 * base provides, and refusals are caught as exceptions. Files written in a test stay in the
 * project for its later packs, so the order of writes, removals and packs within a test matters.
 * The last test runs the built program as a separate process instead.
 */
#include "content/packs/common.h"
#include "engine/io/digest.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/lzma.h"
#include "engine/render/picture.h"
#include "support/ears.h"
#include "support/engine_test.h"
#include "support/packed_project.h"
#include "support/program.h"

namespace playpen {
namespace {

namespace io = engine::io;
using engine::Json;
using testing::ElementsAre;
using testing::HasSubstr;

// Google Test builds a new fixture for each test, so no test sees the files of another. Within one
// test the project and the log carry over from pack to pack, which is why some tests put files
// back or clear the log between steps.
class Packer : public test::EngineTest {
 protected:
  // These files form the smallest project that passes all checks, and later expectations rest on
  // their details. Lion extends Cat in lower case and Cat extends Animal, a chain that crosses
  // from Zoo into the main app. Zoo has version 7 while Farm gives none. Farm is neither built in
  // nor compressed. Old.prefab holds no JSON, yet the project packs, so a folder whose name starts
  // with a dot has to be passed over. Each game has its GameMain.lua.txt, without which packing is
  // refused.
  Packer() {
    project.Write("Assets/MainApp/Base/Animal.prefab", "{}")
        .Write("Assets/MainApp/Cats/Cat.prefab", R"({"extends": "Assets/MainApp/Base/Animal.prefab"})")
        .Write("Assets/KXLibraryOrrinHostkit/Text/Hi.txt", "hi")
        .Write("Assets/Game/Zoo/pack.json", R"({"version": 7})")
        .Write("Assets/Game/Zoo/Big Cats/Lion.prefab", R"({"extends": "assets/mainapp/cats/cat.prefab"})")
        .Write("Assets/Game/Zoo/Park.scene", "{}")
        .Write("Assets/Game/Zoo/LuaScripts/GameMain.lua.txt", "GameMain = {}")
        .Write("Assets/Game/Zoo/.backup/Old.prefab", "not JSON")
        .Write("Assets/Game/Farm/pack.json", R"({"builtIn": false, "compress": false})")
        .Write("Assets/Game/Farm/Text/Moo.txt", "moo")
        .Write("Assets/Game/Farm/LuaScripts/GameMain.lua.txt", "return { Start = function() end }")
        .Write("Assets/Game/Farm/Sounds/moo.wav", test::ToneWav(0.1))
        .Write("Assets/Game/Farm/Art/dot.png", engine::EncodePng(engine::Picture(1, 1)));
  }

  test::Project project;
};

// The app tree is compared in full, so a stray or missing file fails, and the order counts too:
// capitals sort before small letters, which puts "AssetBundle" ahead of "a/b.bin". For the server
// tree it is enough that the named files are among those found.
TEST_F(Packer, WritesTheInstalledAppAndTheServerTree) {
  project.Write("Assets/Resources/Words.txt", "w")
      .Write("Assets/StreamingAssets/a/b.bin", "b")
      .Write("Services/icon.png", engine::EncodePng(engine::Picture(1, 1)));
  // Everything below is read from this one pack; the three files just written must be there before
  // it, as each is to turn up in one of the trees.
  project.Pack(folder / "out");

  // Farm is absent here because its pack.json says builtIn false. Each folder directly below a
  // pack becomes one bundle, in lower case and with the space replaced: "Big Cats" gives
  // big_cats_ab. Park.scene lies in the pack's own folder and goes to root_ab.
  EXPECT_THAT(io::ListFilesBelow(folder / "out/app"),
              ElementsAre("Resources/Words.txt", "StreamingAssets/AssetBundle/mainapp/AssetBundle",
                          "StreamingAssets/AssetBundle/mainapp/ResourcesManifest.cfg",
                          "StreamingAssets/AssetBundle/mainapp/mainapp/base_ab",
                          "StreamingAssets/AssetBundle/mainapp/mainapp/cats_ab",
                          "StreamingAssets/AssetBundle/mainapp/mainapp/kxlibraryorrinhostkit/text_ab",
                          "StreamingAssets/AssetBundle/zoo/AssetBundle",
                          "StreamingAssets/AssetBundle/zoo/ResourcesManifest.cfg",
                          "StreamingAssets/AssetBundle/zoo/zoo/big_cats_ab",
                          "StreamingAssets/AssetBundle/zoo/zoo/luascripts_ab",
                          "StreamingAssets/AssetBundle/zoo/zoo/root_ab", "StreamingAssets/a/b.bin",
                          "StreamingAssets/summary.json", "app.json"));
  // The number in each path is the pack's version: 7 from Zoo's pack.json, and 1 for Farm and the
  // main app, which state none. Zoo's bundle ends in .7z, while Farm's keeps its plain name
  // because of compress false. Services/icon.png lands at the top of the tree, without the
  // Services part.
  EXPECT_THAT(io::ListFilesBelow(folder / "out/server"),
              testing::IsSupersetOf({"summary", "icon.png", "game/Farm/1/AssetBundle/farm/text_ab",
                                     "game/Zoo/7/AssetBundle/zoo/root_ab.7z",
                                     "game/mainapp/1/AssetBundle/AssetBundle"}));
}

// Sizes and checksums are recomputed here from the served bytes and compared with what the
// manifests claim, so a manifest written from other bytes than those on the server fails.
TEST_F(Packer, TheManifestsAndTheSummaryDescribeTheFilesThatAreServed) {
  // Farm's url_prefix is {server}, so its icon must exist below Services under the game's name and
  // the icon's version, here icon/Farm/3/icon.png; without that file the pack would be refused.
  // The summary has no gamelist and gives Zoo version 1, both of which the packer has to settle.
  project
      .Write("summary.json", R"({"appver": "2", "gameconfig": {"Farm": {"url_prefix": "{server}",
          "icon": {"filename": "icon.png", "version": 3}}, "Zoo": {"showName": "The Zoo", "version": 1}}})")
      .Write("Services/icon/Farm/3/icon.png", engine::EncodePng(engine::Picture(1, 1)));
  project.Pack(folder / "out");
  const std::string zoo = folder / "out/server/game/Zoo/7/AssetBundle/";
  const std::string packed = io::ReadFile(zoo + "zoo/big_cats_ab.7z");
  // The manifests describe the bundle as it is after unpacking. The checksum, the hash and the
  // plain size are therefore taken from these bytes, and only the compressed size from the .7z
  // file.
  const std::string bundle = io::LzmaDecompress(packed);

  const auto resources = Common::LoadResourcesManifestByPath(zoo + "ResourcesManifest.cfg");
  EXPECT_EQ(resources->RawData->Version, 7u);
  // The asset is looked up by its path in lower case, though the folder and file on disk have
  // capitals.
  EXPECT_THAT(resources->GetAllAssetBundleName("assets/game/zoo/big cats/lion.prefab"),
              ElementsAre("zoo/big_cats_ab"));
  // A scene is found by its bare name, without folder or ending. Two scenes of one name in a pack
  // would make this ambiguous, and the table of faults below has them refused.
  EXPECT_EQ(resources->GetAssetBundleNameBySceneLevelName("Park"), "zoo/root_ab");
  EXPECT_EQ(resources->GetAssetBundleCrc("zoo/big_cats_ab"), io::Crc32(bundle));
  EXPECT_EQ(resources->GetAssetBundleSize("zoo/big_cats_ab"), std::ssize(bundle));
  EXPECT_EQ(resources->GetAssetBundleCompressSize("zoo/big_cats_ab"), std::ssize(packed));

  const auto manifest = Common::LoadMainManifestByPath(zoo + "AssetBundle");
  EXPECT_EQ(manifest->GetAssetBundleHash("zoo/big_cats_ab"), io::Md5(bundle));
  // Lion names only Cat, in cats_ab. Cat in turn extends Animal, so base_ab must be listed as
  // well: the answer covers indirect dependencies.
  EXPECT_THAT(manifest->GetAllDependencies("zoo/big_cats_ab"),
              ElementsAre("mainapp/base_ab", "mainapp/cats_ab"));

  const Json summary = Json::Parse(io::ReadFile(folder / "out/server/summary"));
  EXPECT_EQ(summary["appver"], "2");
  // The project's summary gave no gamelist, so this one was filled in from the games that have a
  // folder.
  EXPECT_EQ(summary["gamelist"].Dump(), R"(["Farm","Zoo"])");
  EXPECT_EQ(summary["gameconfig"]["Zoo"]["showName"], "The Zoo");
  // The version of the pack wins over the 1 in the project's summary, so that the entry agrees
  // with the folder Zoo/7 on the server.
  EXPECT_EQ(summary["gameconfig"]["Zoo"]["version"], 7);
  // The hash is that of the manifest file itself. It has to be taken after the manifest is final,
  // or the summary would describe other bytes than those served.
  EXPECT_EQ(summary["gameconfig"]["Zoo"]["md5_AssetBundle"], io::Md5OfFile(zoo + "AssetBundle"));
}

// The first pack holds one bundle and one resource that the second no longer has. Packing into the
// same folder must drop both, or the lists of files would differ from those of a pack into an
// empty folder.
TEST_F(Packer, PackingOverAnEarlierResultGivesTheSameBytesAsPackingAfresh) {
  project.Write("Assets/MainApp/Old/Gone.txt", "x")
      .Write("Assets/Resources/Gone.txt", "x")
      .Pack(folder / "again");
  // Both files are removed from the project before packing into the folder that still holds their
  // results.
  project.Remove("Assets/MainApp/Old/Gone.txt").Remove("Assets/Resources/Gone.txt").Pack(folder / "again");
  project.Pack(folder / "fresh");

  // An assertion that ends the test, because the loop after it reads each path from both folders
  // and needs the lists to be equal.
  ASSERT_EQ(io::ListFilesBelow(folder / "again"), io::ListFilesBelow(folder / "fresh"));
  // Comparing bytes also catches output that changes from run to run, such as one that depends on
  // the time or on an unstable order.
  for (const std::string& path : io::ListFilesBelow(folder / "fresh")) {
    EXPECT_EQ(io::ReadFile(folder / "again/" + path), io::ReadFile(folder / "fresh/" + path)) << path;
  }
}

// Each row puts a single fault into the otherwise sound project, so the message can only come from
// that fault. To add a check to the packer, add a row with the smallest file that sets it off.
TEST_F(Packer, AFaultInTheProjectIsNamedAndNothingIsWritten) {
  // More pixels than the app takes from a server, though each side is one that it could show.
  const std::string huge = engine::EncodePng(engine::Picture(4097, 1024));
  struct Case {
    // Relative to the project's folder. It may name a file that the fixture has already written,
    // which is then replaced for this row only.
    const char* path;
    std::optional<std::string_view> contents;  ///< None for a file that is missing.
    // A part of the message rather than all of it, chosen long enough to fix the file, the line or
    // the field, and the reason.
    const char* message;
  };
  const Case cases[] = {
      {"Assets/MainApp/A.prefab", "{\n]", "Assets/MainApp/A.prefab: parse error at line 2"},
      {"Assets/MainApp/A.scene", R"({"components": [{"type": "Nope"}]})",
       "A.scene: components[0].type: unknown type"},
      {"Assets/Resources/A.asset", R"({"type": "SettingAsset", "Lang": 1})",
       "A.asset: Lang: SettingAsset has no such field"},
      {"Assets/MainApp/A.mat", R"({"a": ["Assets/MainApp/B.png"]})",
       "A.mat: a[0]: no file Assets/MainApp/B.png"},
      // A reference in a scene or template names the object that holds it, its own name or the one it
      // extends.
      {"Assets/Game/Zoo/A.scene",
       R"({"children": [{"name": "Den", "children": [{"name": "Cub", "components": [{"type": "SpriteRenderer",
           "sprite": "Assets/Game/Zoo/Cub.png"}]}]}]})",
       "A.scene: children[0].children[0].components[0].sprite (\"Cub\"): no file Assets/Game/Zoo/Cub.png"},
      {"Assets/Game/Farm/A.prefab",
       R"({"children": [{"extends": "Assets/MainApp/Cats/Cat.prefab", "children": [{"components": [
           {"type": "SpriteRenderer", "sprite": "Assets/Game/Zoo/Park.scene"}]}]}]})",
       "children[0].children[0].components[0].sprite (\"Cat\"): Assets/Game/Zoo/Park.scene is in the pack "
       "Zoo"},
      {"Assets/MainApp/A.prefab",
       R"({"components": [{"type": "SpriteRenderer", "sprite": "Assets/MainApp/Cats/Cat.prefab"}]})",
       "components[0].sprite: Assets/MainApp/Cats/Cat.prefab is no Sprite"},
      {"Assets/Game/Farm/A.prefab", R"({"extends": "Assets/Game/Zoo/Big Cats/Lion.prefab"})",
       "is in the pack Zoo"},
      {"Assets/Game/Zoo/Night/Park.scene", "{}", "has the same name as"},
      {"Assets/Game/Farm/Text/moo.txt", "", "differs only in case"},
      {"Assets/MainApp/pack.json", R"({"version": -1})",
       "Assets/MainApp/pack.json: version: expected a number from 0"},
      {"Assets/MainApp/pack.json", R"({"builtin": true})", "pack.json: builtin: no such setting"},
      {"summary.json", R"({"gameconfig": []})", "summary.json: line 1: gameconfig: expected an object"},
      {"summary.json", R"({"gamelist": ["Zoo", "Shpaes"]})",
       "summary.json: line 1: gamelist[1]: Shpaes has no folder Assets/Game/Shpaes"},
      {"summary.json", R"({"gamelist": "Zoo"})",
       "summary.json: line 1: gamelist: expected an array of game names"},
      // Each of these would give a card without its name and picture, or none.
      {"summary.json", "{\"gamelist\": [\"Zoo\"],\n\"gameconfig\": {\"Zoo\": {},\n \"Zoo\": {}}}",
       "summary.json: line 3: gameconfig.Zoo is given twice"},
      {"summary.json", "{\"gamelist\": [\"Zoo\"],\n\"gameconfig\": {\"Zoo\": {}, \"Farm\": {}}}",
       "summary.json: line 2: gameconfig.Farm: Farm is not in the gamelist"},
      {"summary.json", "{\"gamelist\": [\"Zoo\",\n\"Farm\"], \"gameconfig\": {\"Zoo\": {}}}",
       "summary.json: line 2: gamelist[1]: Farm has no entry in gameconfig"},
      {"summary.json", R"({"gamelist": ["Zoo"]})",
       "summary.json: line 1: gamelist[0]: Zoo has no entry in gameconfig"},
      {"summary.json", R"({"gameconfig": {"Zoo": {}}})",
       "summary.json: line 1: gameconfig: Farm has no entry"},
      {"summary.json", R"({"gameconfig": {"Zoo": {}, "Farm": {}, "Zo": {}}})",
       "summary.json: line 1: gameconfig.Zo: Zo has no folder Assets/Game/Zo"},
      {"summary.json", R"({"gamelist": ["Zoo", "Farm"], "gameconfig": {"Zoo": {}, "Farm": 2}})",
       "summary.json: line 1: gameconfig.Farm: expected an object"},
      // A value that the app cannot read leaves it with no summary at all, and the menu never opens.
      {"summary.json", "{\"gameconfig\": {\"Zoo\": {},\n\"Farm\": {\"icon\": \"icon.png\"}}}",
       "summary.json: line 2: gameconfig.Farm.icon: expected an object"},
      // A card picture that this project's server is to serve, but that is not there or not where the app
      // asks.
      {"summary.json",
       "{\"gameconfig\": {\"Zoo\": {},\n\"Farm\": {\"url_prefix\": \"{server}\",\n"
       "\"icon\": {\"filename\": \"icon.png\", \"version\": 2}}}}",
       "summary.json: line 3: gameconfig.Farm.icon: no file Services/icon/Farm/2/icon.png"},
      // A key given twice, of which the app would keep only the last, in any file.
      {"Assets/MainApp/A.prefab",
       "{\"name\": \"a\",\n \"children\": [{}, {\"\\u006eame\": \"b\", \"name\": \"c\"}]}",
       "Assets/MainApp/A.prefab: line 2: children[1].name is given twice"},
      {"Assets/Game/Farm/pack.json", R"({"version": 2, "version": 3})",
       "Assets/Game/Farm/pack.json: line 1: version is given twice"},
      {"app.json", "\n{\"name\": \"a\", \"name\": \"b\"}", "app.json: line 2: name is given twice"},
      // What goes to the server.
      {"Services/icon/Zoo/1/icon.png", "a text", "Services/icon/Zoo/1/icon.png: Not a PNG or JPEG picture"},
      {"Services/banner/Zoo/1/wide.png", huge,
       "Services/banner/Zoo/1/wide.png: the picture has 4097 x 1024 pixels"},
      {"Services/promotion.json", "{\n\"a\": }", "Services/promotion.json: parse error at line 2"},
      {"Services/redeem.json", R"({"codes": {"A": 1, "A": 2}})",
       "Services/redeem.json: line 1: codes.A is given twice"},
      {"Assets/Game/Zoo/LuaScripts/GameMain.lua.txt", std::nullopt,
       "Assets/Game/Zoo/LuaScripts/GameMain.lua.txt: no such file, and the game starts from it"},
      {"Assets/Game/Zoo/LuaScripts/GameMain.lua.txt", "local a =\nend",
       "Assets/Game/Zoo/LuaScripts/GameMain.lua.txt:2: unexpected symbol near 'end'"},
      // Longer than the names that Lua's own messages give in full.
      {"Assets/Game/Zoo/LuaScripts/Animals/Big/Cats/Lions/Pride.lua.txt", "x",
       "Assets/Game/Zoo/LuaScripts/Animals/Big/Cats/Lions/Pride.lua.txt:1: syntax error near <eof>"},
      {"Assets/Resources/LuaScripts/Boot.lua.txt", "end", "Assets/Resources/LuaScripts/Boot.lua.txt:1:"},
      // Only names that end in .lua.txt are ever loaded.
      {"Assets/Game/Zoo/LuaScripts/Helper.lua", "return {}",
       "Assets/Game/Zoo/LuaScripts/Helper.lua: a script is found only by a name that ends in .lua.txt, so "
       "this "
       "one never loads; name it Helper.lua.txt"},
      {"Assets/Resources/LuaScripts/Boot.LUA", "", "Assets/Resources/LuaScripts/Boot.LUA: a script is found"},
      // A scene named in the script that the load could never find: a game loads its own, the main app's by
      // their prefix, and the built-in ones; the main app any game's.
      {"Assets/Game/Zoo/LuaScripts/Go.lua.txt", "local a = 1\nSceneResourcesManager.LoadSceneAsync(\"Prak\")",
       "Assets/Game/Zoo/LuaScripts/Go.lua.txt:2: SceneResourcesManager.LoadSceneAsync(\"Prak\"): the game "
       "Zoo "
       "has no scene Prak; its scenes are Park"},
      {"Assets/Game/Farm/LuaScripts/Go.lua.txt",
       "SceneResourcesManager.LoadSceneAsync('Park', function() end)",
       "Go.lua.txt:1: SceneResourcesManager.LoadSceneAsync(\"Park\"): the game Farm has no scene Park; its "
       "scenes are none"},
      {"Assets/Game/Zoo/LuaScripts/Go.lua.txt",
       "--[[\n]] SceneResourcesManager.LoadSceneAsync \"MainApp_Menu\"",
       "Go.lua.txt:2: SceneResourcesManager.LoadSceneAsync(\"MainApp_Menu\"): the main app has no scene "
       "MainApp_Menu; its scenes are none"},
      {"Assets/MainApp/LuaScripts/Menu.lua.txt", "SceneResourcesManager.LoadSceneAsync(\"Parc\")",
       "Menu.lua.txt:1: SceneResourcesManager.LoadSceneAsync(\"Parc\"): no game has a scene Parc; the games' "
       "scenes are Park"},
      // The same through a module's function that hands its first argument to the load, in the ways the
      // sample asks for one; the scene is the calling game's.
      {"Assets/Game/Zoo/LuaScripts/Go.lua.txt", "\nrequire(\"Kit.Stage\").Open(\"Prak\")",
       "Go.lua.txt:2: require(\"Kit.Stage\").Open(\"Prak\"), which loads the scene of that name: the game "
       "Zoo "
       "has no scene Prak; its scenes are Park"},
      {"Assets/Game/Zoo/LuaScripts/Go.lua.txt", "local Stage = require 'kit/stage'\nStage.Open 'Prak'",
       "Go.lua.txt:2: Stage.Open(\"Prak\"), which loads the scene of that name: the game Zoo has no scene"},
      // A recorder captures with its own object's camera.
      {"Assets/Game/Zoo/Photo.prefab",
       R"({"name": "Photo", "children": [{"name": "Shot", "components": [{"type": "ScreenshotAdapter"},
           {"type": "ScreenshotRecorder"}]}]})",
       "Assets/Game/Zoo/Photo.prefab: Photo/Shot: a ScreenshotRecorder captures with a Camera on its own "
       "object, "
       "and this one has none"},
      {"Assets/Game/Farm/Sounds/pop.wav", "a text", "Assets/Game/Farm/Sounds/pop.wav: not a WAV, Ogg or MP3"},
      {"Assets/MainApp/Art/pop.png", "a text", "Assets/MainApp/Art/pop.png: Not a PNG or JPEG picture"},
      // Last, for its folder stays.
      {"Assets/Game/MyMainApp/A.txt", "", "Assets/Game/MyMainApp: this name is reserved"},
  };
  // Two rows call Kit.Stage from Zoo, so this module of the main app has to exist before the loop.
  // Its Open passes its first parameter straight to the load, which lets a wrong name in the
  // caller's script be reported there. It is no fault in itself and stays for all rows.
  project.Write("Assets/MainApp/LuaScripts/Kit/Stage.lua.txt", R"(local Stage = {}
    function Stage.Open(game, mode) SceneResourcesManager.LoadSceneAsync(game, mode) end
    return Stage)");
  // A row that left its fault behind would make the next one report the wrong message, hence the
  // saving and restoring around each pack.
  for (const Case& fault : cases) {
    // Has to be read before the next step overwrites or removes the file. It is empty for a file
    // that the row adds.
    const std::optional<std::string> before = io::TryReadFile(project.path() + "/" + fault.path);
    // Empty contents and none are different cases: "" writes a file of no bytes, while no value
    // removes the file.
    fault.contents ? project.Write(fault.path, *fault.contents) : project.Remove(fault.path);
    // The message must also fit on one line, even where the faulty file has several, since the
    // program prints it as a single line.
    EXPECT_THAT([&] { project.Pack(folder / "out"); },
                testing::ThrowsMessage<std::exception>(
                    testing::AllOf(HasSubstr(fault.message), testing::Not(HasSubstr("\n")))));
    // The output folder must not even be created. The check holds for each row only because no
    // earlier row left the folder there.
    EXPECT_FALSE(io::FolderExists(folder / "out"));
    // Puts back what the fixture wrote, or removes the file that the row added.
    before ? project.Write(fault.path, *before) : project.Remove(fault.path);
  }
}

// Nothing here may be refused, as a check that is wrong about a sound script would keep a good
// game from being packed. The first three calls name scenes that exist: Zoo's own, the main app's
// by its prefix, and a built-in one.
TEST_F(Packer, AScriptMayLoadEverySceneThatItsLoadCanFind) {
  // The other calls give no name to hold against the scenes. The value of name and "Level" .. 2
  // are known only when the script runs. "Le\118el" spells Level through the escape for v, and is
  // let through although there is no such scene. The calls on Gone sit in a comment, in a text or
  // on a field of another table. The main app's menu may load Park, which belongs to a game.
  project.Write("Assets/MainApp/Scenes/MainApp_Menu.scene", "{}")
      .Write("Assets/Resources/Scenes/Main.scene", "{}")
      .Write("Assets/Game/Zoo/LuaScripts/Go.lua.txt", R"lua(
        SceneResourcesManager.LoadSceneAsync("Park")
        SceneResourcesManager.LoadSceneAsync("MainApp_Menu")
        SceneResourcesManager.LoadSceneAsync("main")  -- built in, and found in any case
        SceneResourcesManager.LoadSceneAsync(name)
        SceneResourcesManager.LoadSceneAsync("Level" .. 2)
        SceneResourcesManager.LoadSceneAsync "Level%d":format(2)
        SceneResourcesManager.LoadSceneAsync("Le\118el")
        -- SceneResourcesManager.LoadSceneAsync("Gone")
        --[==[ SceneResourcesManager.LoadSceneAsync("Gone") ]==]
        local text = [[SceneResourcesManager.LoadSceneAsync("Gone")]]
        print("SceneResourcesManager.LoadSceneAsync('Gone')")
        other.SceneResourcesManager.LoadSceneAsync("Gone"))lua")
      .Write("Assets/MainApp/LuaScripts/Menu.lua.txt",
             "SceneResourcesManager.LoadSceneAsync('Park') "
             "SceneResourcesManager.LoadSceneAsync('MainApp_Menu')");
  EXPECT_NO_THROW(project.Pack(folder / "out"));
}

// The check follows a name into a module only where the parameter itself reaches the load, and
// stays silent otherwise.
TEST_F(Packer, AModulesSceneFunctionIsCheckedOnlyWhereItIsSureToLoadTheNameGiven) {
  // Named only returns a function, whose own parameter is loaded, so "Gone" is never the scene's
  // name. Later loads "Gone_2", not the text it was given. The last three calls pass a variable,
  // go through another table's Stage, or ask for a module, Kit.Hint, that this project does not
  // have. The remaining ones reach Open with Park, which exists.
  project
      .Write("Assets/MainApp/LuaScripts/Kit/Stage.lua.txt", R"(local Stage = {}
      function Stage.Open(game) SceneResourcesManager.LoadSceneAsync(game) end
      function Stage.Named(game) return function(other) SceneResourcesManager.LoadSceneAsync(other) end end
      function Stage.Later(game) local name = game .. "_2"; SceneResourcesManager.LoadSceneAsync(name) end
      return Stage)")
      .Write("Assets/Game/Zoo/LuaScripts/Go.lua.txt", R"lua(
        require("Kit.Stage").Open("Park")
        require "Kit.Stage".Open("Park")
        local Stage = require("kit.stage")
        Stage.Open("Park")
        Stage.Named("Gone")
        Stage.Later("Gone")
        Stage.Open(name)
        other.Stage.Open("Gone")
        require("Kit.Hint").Open("Gone"))lua");
  EXPECT_NO_THROW(project.Pack(folder / "out"));

  // A game's own module of that name is the one it gets.
  project.Write("Assets/Game/Zoo/LuaScripts/Kit/Stage.lua.txt",
                "return { Open = function(game) print(game) end }");
  // With the main app's Open this call would be refused, as there is no scene Gone. Zoo's module
  // of the same name only prints its argument, so passing shows that the game's own module is
  // looked up first.
  project.Write("Assets/Game/Zoo/LuaScripts/Go.lua.txt", "require('Kit.Stage').Open('Gone')");
  EXPECT_NO_THROW(project.Pack(folder / "out"));
}

// Scripts may give the prefix another value, and the name then leads to either pack: only a scene that
// neither has is surely missing.
TEST_F(Packer, AScenePrefixThatAScriptSetsLeavesTheCheckToScenesThatNoPackHas) {
  // Once a script sets the prefix to "Home_", Home_Quiet may belong to the main app. Zoo's load of
  // it has to pass as well, though Zoo has no such scene.
  project.Write("Assets/MainApp/Scenes/Home_Quiet.scene", "{}")
      .Write("Assets/MainApp/LuaScripts/Home.lua.txt",
             R"(SceneResourcesManager.MAIN_APP_SCENE_PREFIX = "Home_"
        SceneResourcesManager.LoadSceneAsync("Home_Quiet")
        SceneResourcesManager.LoadSceneAsync("Park"))")
      .Write("Assets/Game/Zoo/LuaScripts/Go.lua.txt", "SceneResourcesManager.LoadSceneAsync('Home_Quiet')");
  EXPECT_NO_THROW(project.Pack(folder / "out"));

  // Two letters are swapped, so the name fits no scene of either pack, and the message has to
  // speak of both.
  project.Write("Assets/Game/Zoo/LuaScripts/Go.lua.txt",
                "SceneResourcesManager.LoadSceneAsync('Home_Qiuet')");
  EXPECT_THAT(
      [&] { project.Pack(folder / "out"); },
      testing::ThrowsMessage<std::exception>(HasSubstr(
          "Go.lua.txt:1: SceneResourcesManager.LoadSceneAsync(\"Home_Qiuet\"): neither the game Zoo nor "
          "the main app has a scene Home_Qiuet; the game's scenes are Park")));

  // Named as a text, the field may be set too.
  project.Write("Assets/MainApp/LuaScripts/Home.lua.txt",
                "SceneResourcesManager['MAIN_APP_SCENE_PREFIX'] = 'Home_'\n"
                "SceneResourcesManager.LoadSceneAsync('Home_Quiet')");
  // Emptied so that the wrong name in it no longer fails the pack, and the main app's script alone
  // decides the two results that follow.
  project.Write("Assets/Game/Zoo/LuaScripts/Go.lua.txt", "");
  EXPECT_NO_THROW(project.Pack(folder / "out"));
  // Only read, it keeps its value.
  project.Write("Assets/MainApp/LuaScripts/Home.lua.txt",
                "if SceneResourcesManager.MAIN_APP_SCENE_PREFIX == 'x' then end\n"
                "SceneResourcesManager.LoadSceneAsync('Home_Quiet')");
  // A comparison does not change the prefix, so Home_Quiet does not count as a scene of the main
  // app. It is looked for among the games, whose only scene is Park, and the pack is refused even
  // though the file lies in the main app.
  EXPECT_THAT([&] { project.Pack(folder / "out"); },
              testing::ThrowsMessage<std::exception>(HasSubstr("no game has a scene Home_Quiet")));
}

// Both findings are warnings: the pack still succeeds, and each is logged once with the line of
// the summary where it arises.
TEST_F(Packer, AGameThatTheListLeavesOutAndAServerAddressThatTheAppCannotUseAreWarnedOf) {
  project.Write("summary.json",
                "{\"upurl\": \"{sevrer}\",\n\"gamelist\": [\"Zoo\"], \"gameconfig\": {\"Zoo\": {}}}");
  project.Pack(folder / "out");
  EXPECT_EQ(
      log.Count("summary.json: line 1: upurl: \"{sevrer}\" is neither {server} nor an http:// or https:// "
                "address, so the app fetches no card pictures and no games from it"),
      1);
  EXPECT_EQ(log.Count("summary.json: line 2: gamelist: Assets/Game/Farm is packed and published, but the "
                      "gamelist does not hold Farm, so no menu shows it"),
            1);

  // Drops the warnings of the pack above, so that the count at the end covers only the packs in
  // the loop.
  log.Clear();
  // An empty address is accepted like the three usable ones.
  for (const char* address : {"{server}", "https://example.org/", "http://10.0.0.2:8080", ""}) {
    // Doubled braces are how fmt writes a single one, and only the "{}" takes the address. For
    // {server} the text becomes {"upurl": "{server}", "gameconfig": {"Zoo": {}, "Farm": {}}}.
    // There is no gamelist, so the warning about a game left out cannot arise either.
    project.Write("summary.json",
                  fmt::format(R"({{"upurl": "{}", "gameconfig": {{"Zoo": {{}}, "Farm": {{}}}}}})", address));
    project.Pack(folder / "out");
  }
  EXPECT_EQ(log.Count("summary.json"), 0);
}

TEST_F(Packer, ACardPictureThatIsNotSquareIsPackedWithAWarningThatNamesItsPlace) {
  project.Write("summary.json",
                "{\"gameconfig\": {\"Zoo\": {},\n\"Farm\": {\"url_prefix\": \"{server}\",\n"
                "\"icon\": {\"filename\": \"icon.png\", \"version\": 2}}}}");
  project.Write("Services/icon/Farm/2/icon.png", engine::EncodePng(engine::Picture(900, 150)));
  project.Pack(folder / "out");
  EXPECT_EQ(
      log.Count("summary.json: line 3: gameconfig.Farm.icon: Services/icon/Farm/2/icon.png has 900 x 150 "
                "pixels and is squeezed into the square card"),
      1);

  // Without this the warning about the 900 x 150 picture would still be counted after the square
  // one has replaced it.
  log.Clear();
  project.Write("Services/icon/Farm/2/icon.png", engine::EncodePng(engine::Picture(150, 150)));
  project.Pack(folder / "out");
  EXPECT_EQ(log.Count("squeezed"), 0);
}

// Checked as the picture of a card whatever its name, since the folder's own check goes by the ending.
TEST_F(Packer, ACardPictureOfTheProjectsServerIsRefusedWhenItIsNoPicture) {
  // The {server} prefix is what ties the card to a file of this project. The ending .webp keeps
  // the file out of the check by ending, so the refusal has to come through the summary's entry,
  // and the message names both places.
  project
      .Write("summary.json", R"({"gameconfig": {"Zoo": {}, "Farm": {"url_prefix": "{server}",
                   "icon": {"filename": "card.webp", "version": 1}}}})")
      .Write("Services/icon/Farm/1/card.webp", "a text");
  EXPECT_THAT([&] { project.Pack(folder / "out"); },
              testing::ThrowsMessage<std::exception>(HasSubstr(
                  "summary.json: line 2: gameconfig.Farm.icon: Services/icon/Farm/1/card.webp: Not a "
                  "PNG or JPEG picture")));
  EXPECT_FALSE(io::FolderExists(folder / "out"));
}

TEST_F(Packer, TheProgramLaysTheProjectsResourcesOverTheCommonOnesAndAnswersBadInputInOneLine) {
  const std::string program = test::BuildPath("bin/playpen-pack");
  // The project writes its own words.txt, and the packed file must hold these contents.
  project.Write("Assets/Resources/words.txt", "mine");
  EXPECT_EQ(test::RunProgram({program, project.path(), folder / "out"}).exitCode, 0);
  EXPECT_EQ(io::ReadFile(folder / "out/app/Resources/words.txt"), "mine");
  // The project has no such file, so it can only come from the resources that the program adds by
  // itself.
  EXPECT_TRUE(io::FileExists(folder / "out/app/Resources/SettingAsset.asset"));
  EXPECT_THAT(test::RunProgram({program, "--help"}).output, HasSubstr("PROJECT"));

  // In turn: no arguments at all, a project folder that does not exist, and an output path that is
  // already taken by a plain file.
  const std::vector<std::string> commands[] = {{program},
                                               {program, folder / "none", folder / "out"},
                                               {program, project.path(), folder.Write("file", "")}};
  for (const auto& command : commands) {
    const test::ProgramResult result = test::RunProgram(command);
    EXPECT_EQ(result.exitCode, 1);
    // The pattern has to match the whole output, so a second line, or a usage text after the
    // message, fails the test.
    EXPECT_THAT(result.output, testing::MatchesRegex("playpen-pack: [^\n]+\n"));
  }
}

}  // namespace
}  // namespace playpen
