#include "content/packs/common.h"
#include "content/packs/localised_template.h"
#include "content/packs/scene_config.h"
#include "engine/canvas/text.h"
#include "foundation/settings.h"
#include "support/app_test.h"

namespace playpen {
namespace {

using testing::ElementsAre;
using Manifests = test::AppTest;

TEST_F(Manifests, LookupsFollowTheOrderOfTheFile) {
  const auto manifest = ResourcesManifest::LoadContent(R"(
    {"Version": 4294967295, "Scenes": {"S": {"ScenePath": "s"}}, "AssetBundles": {
      "z": {"AssetBundleName": "z", "Assets": ["x"], "Scenes": ["s"], "IsEmbeded": true, "LoadOrder": 1, "Crc": 255},
      "b": {"AssetBundleName": "b", "Assets": ["x"], "Scenes": ["s"], "IsEmbeded": true},
      "c": {"AssetBundleName": "c", "LoadOrder": 1}}})");

  EXPECT_THAT(manifest->GetAllAssetBundleName("x"), ElementsAre("z", "b"));
  EXPECT_EQ(manifest->GetAssetBundleNameBySceneLevelName("S"), "z");
  EXPECT_THAT(manifest->GetSameLoadOrderAssetBundles(1, true), ElementsAre("z", "z", "b"));
  EXPECT_THAT(manifest->GetSameLoadOrderAssetBundles(1, false), ElementsAre("c"));
  EXPECT_EQ(manifest->Find("b")->LoadOrder, 255);
  EXPECT_EQ(manifest->Find("z")->ToString(), "\nz\nSize:0\nCrc:FF");

  EXPECT_EQ(manifest->GetAssetBundleCrc("q"), 0u);
  EXPECT_FALSE(manifest->FindScene("T"));
  EXPECT_THAT(log.TakeErrors(),
              ElementsAre("ResourcesManifest RawData not contains: q", "RawData.Scenes.ContainsKey false:T"));

  ASSERT_TRUE(manifest->Save(folder / "a/b.cfg"));
  EXPECT_THAT(ResourcesManifest::Load(folder / "a/b.cfg")->GetAllAssetBundleName("x"), ElementsAre("z", "b"));
}

TEST_F(Manifests, ASceneConfigurationSurvivesSavingAndAFailedLoad) {
  SceneConfig config;
  ASSERT_TRUE(config.LoadFromString(
      R"({"SceneObjects": [{"Position": {"x": 1, "y": 2}, "Rotation": {"z": 1, "w": 0}}]})"));
  ASSERT_TRUE(config.Save(folder / "config.txt"));

  SceneConfig again;
  EXPECT_TRUE(again.Load(folder / "config.txt"));
  EXPECT_FALSE(again.Load(folder / "missing.txt"));
  EXPECT_EQ(Vector3(again.Data->SceneObjects.at(0).Position), Vector3(1, 2, 0));
  EXPECT_EQ(again.Data->SceneObjects.at(0).Rotation.z, 1);
}

TEST_F(Manifests, PathsFollowTheHotFixSwitchAndStayInTheirFolder) {
  EXPECT_EQ(Common::GetFileFullName("mygame/UI/menu_ab", "MyGame"),
            folder / "data/files/AssetBundle/mygame/mygame/UI/menu_ab");
  Settings()->IsNeedHotFix = false;
  EXPECT_EQ(Common::GetFileFullName("a", "MyGame"), folder / "app/StreamingAssets/AssetBundle/mygame/a");

  for (auto [file, pack] :
       {std::pair{"../a", "zoo"}, {"/a", "zoo"}, {"a", ".."}, {"a", "."}, {"a", "x/y"}, {"a", ""}}) {
    EXPECT_THROW(Common::GetCacheFileFullName(file, pack), std::invalid_argument) << file << " of " << pack;
  }
  EXPECT_EQ(Common::CalcAssetBundleDownloadURL("h://a"), "h://a/AssetBundle/");
  EXPECT_EQ(Common::CalcAssetBundleDownloadURL("h://a/"), "h://a/AssetBundle/");
}

TEST_F(Manifests, ALocalisedTemplateTranslatesTheTextsWhoseObjectsAreMarked) {
  AddResource("words.txt", "@key=word|||词");
  AddResource("Sign.prefab", R"({"children": [
    {"name": "@key", "active": false, "components": [{"type": "Text", "text": "raw"}]},
    {"name": "key", "components": [{"type": "Text", "text": "raw"}]}]})");
  const auto texts = Common::InstantiateDump("Sign", GameObject::Create("Root"))
                         ->GetComponentsInChildren<engine::Text>(true);

  EXPECT_EQ(texts[0]->text(), "word");
  EXPECT_EQ(texts[1]->text(), "raw");
  EXPECT_EQ(Common::CalcTransformHierarchyPath(texts[1]->transform()), "Root/Sign/key");
}

}  // namespace
}  // namespace playpen
