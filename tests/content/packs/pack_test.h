#pragma once

#include "content/packs/bundle_managers.h"
#include "engine/asset/text_asset.h"
#include "engine/io/files.h"
#include "foundation/settings.h"
#include "support/app_test.h"
#include "support/packed_project.h"

namespace playpen {

/// An installed app with a main app and two games. Zoo's lion needs a bundle of the main app.
class PackTest : public test::AppTest {
 protected:
  static constexpr char kHello[] = "Assets/MainApp/Text/Hello.txt";
  static constexpr char kRoar[] = "Assets/Game/Zoo/Text/Roar.txt";
  static constexpr char kLion[] = "Assets/Game/Zoo/Cats/Lion.prefab";

  PackTest() {
    project.Write(kHello, "hello")
        .Write("Assets/MainApp/Base/Animal.prefab", R"({"children": [{"name": "Tail"}]})")
        .Write("Assets/MainApp/Scenes/Level_MainApp_2.scene", R"({"children": [{"name": "Door"}]})")
        .Write("Assets/KXLibraryOrrinHostkit/Text/Kit.txt", "kit")
        .Write(kRoar, "roar")
        .Write(kLion, R"({"extends": "Assets/MainApp/Base/Animal.prefab"})")
        .Write("Assets/Game/Zoo/Scenes/Park.scene",
               R"({"children": [{"extends": "Assets/Game/Zoo/Cats/Lion.prefab"}]})")
        .Write("Assets/Game/Base/Text/Moo.txt", "moo")
        .Pack(folder.path());
  }

  static Ref<AssetBundleManager> mainApp() { return AssetBundleManager::Instance(); }
  static Ref<AssetBundleSubGameManager> game() { return AssetBundleSubGameManager::Instance(); }

  void Await(const Ref<AssetBundleBaseGameManager>& manager) {
    ASSERT_TRUE(StepUntil([&] { return manager->WaitForLaunch(); }));
  }

  /// Brings up the main app, and then the game.
  void LaunchGame(const std::string& name = "Zoo") {
    Await(mainApp());
    game()->Launch(name, false);
    Await(game());
  }

  std::string Installed(const std::string& path) const { return folder / "data/files/AssetBundle/" + path; }
  std::string BuiltIn(const std::string& path) const {
    return folder / "app/StreamingAssets/AssetBundle/" + path;
  }

  static std::string TextOf(const Ref<Object>& asset) {
    return asset ? asset.As<engine::TextAsset>()->text() : "nothing";
  }

  test::Project project;
};

}  // namespace playpen
