/*
 * Loads pictures at run time through a shared cache and shows them on images, sprites, meshes and
 * skeletons. The cache tests call GetTexture and RemoveTexture directly and advance three seconds
 * so that textures without holders are swept. The DynamicAsset tests set a path or sprite data,
 * load it and look at the screen, the log or the objects that are left. A reference to a swept
 * texture turns false, which is how the tests see that it is gone.
 */
#include "engine/animation/canvas_skeleton.h"
#include "engine/canvas/image.h"
#include "engine/render/sprite_renderer.h"
#include "picture_test.h"
#include "support/lua.h"
#include "toolkit/effects/pictures/dynamic_asset.h"
#include "toolkit/effects/pictures/dynamic_asset_manager.h"

namespace playpen {
namespace {

using test::kGreen;
using test::kRed;
using test::NearRect;
using testing::HasSubstr;

class RunTimePictures : public PictureTest {
 protected:
  // Initialised after the base constructor has restarted the runtime, so the manager is asked for
  // in the runtime that the test uses.
  Ref<DynamicAssetManager> cache = DynamicAssetManager::Instance();
};

TEST_F(RunTimePictures, AreSharedCountedAndSweptAndComeBackOnDemand) {
  const std::string path = Ship("Hat", kRed);
  const auto shared = cache->GetTexture(path, false, "a\\b");
  const auto writable = cache->GetTexture(path, true, "");
  EXPECT_EQ(cache->GetTexture(path, false, ""), shared);
  EXPECT_EQ(shared->name(), "Hat.png.bytes");
  EXPECT_FALSE(shared->isReadable());
  EXPECT_EQ(writable->GetPixel(0, 0), kRed);
  EXPECT_THAT(cache->LogStatusInfo(), testing::StartsWith("Total Textures: 2  <color=red>Memories: 0.0MB/"));
  EXPECT_THAT(
      cache->LogStatusInfo(),
      HasSubstr(fmt::format("References: 2 <-- <color=green>0.0MB {:<60}</color> writable: False        GO: "
                            "<color=green>a/b</color>\n",
                            path)));

  cache->RemoveTexture(path, false);
  Advance(3);
  EXPECT_TRUE(shared);
  // Two requests were counted and one was taken back, so the second of these removals is surplus.
  // If it left the count at -1, the new request below would only reach 0 and its texture would be
  // swept.
  for (int i = 0; i < 2; ++i) cache->RemoveTexture(path, false);
  Advance(3);
  EXPECT_FALSE(shared);
  EXPECT_TRUE(writable);

  const auto again = cache->GetTexture(path, false, "");
  Advance(3);
  EXPECT_EQ(again->width(), 40);
}

TEST_F(RunTimePictures, AFailedLoadLeavesNoHolder) {
  const std::string path = Ship("Dot", kRed, 1, 1);
  const auto dot = cache->GetTexture(path, false, "");
  // So small a picture is loaded again for every request.
  ResourcesManager::LoadPattern() = New<StreamingResourcesLoadPattern>();
  EXPECT_FALSE(cache->GetTexture(path, false, ""));
  EXPECT_FALSE(cache->GetTexture("missing", false, ""));
  EXPECT_EQ(log.Count("Load Faild:"), 2);
  cache->RemoveTexture("missing", false);
  EXPECT_TRUE(log.Has("not find: missing_False"));
  // One removal answers the one request that succeeded. Had the failed request for this path
  // counted as a holder, the texture would outlive the sweep.
  cache->RemoveTexture(path, false);
  Advance(3);
  EXPECT_FALSE(dot);
}

TEST_F(RunTimePictures, BytesThatAreNoPictureAreReadAndLoggedOnceThoughAskedForAtEveryFrame) {
  AddResource("Bad.png.bytes", "not a picture");
  const std::string path = "Assets/Resources/Bad.png.bytes";
  const auto asset =
      Make<DynamicAsset>(R"("autoLoad": true, "targetPath": ")" + path + "\"", R"({"type": "RawImage"})");
  Step(30);
  EXPECT_THAT(log.TakeErrors(),
              testing::ElementsAre("Cannot load an image from " + path + ": Not a PNG or JPEG picture"));
  // The request still answers a texture, 2 pixels wide, and logs nothing, so the bad bytes are not
  // reported a second time.
  EXPECT_EQ(cache->GetTexture(path, false, "")->width(), 2);
  EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
}

TEST_F(RunTimePictures, OneTextureIsLeftAfterAThousandChangesAndASweep) {
  std::vector<std::string> paths;
  for (int i = 0; i < 25; ++i) paths.push_back(Ship(fmt::format("Frame{}", i), kRed, i % 2 ? 40 : 8));
  const auto asset = Make<DynamicAsset>("", R"({"type": "RawImage"})");
  const auto alive = [] { return engine::CountLiveObjects(engine::ClassOf<engine::Texture2D>()); };
  Step();
  const size_t before = alive();
  // 25 and 3 share no factor, so within 75 rounds each picture is loaded with both values of the
  // flag.
  for (int i = 0; i < 1000; ++i) {
    asset->targetPath = paths[i % paths.size()];
    asset->LoadTexture(i % 3 == 0);
  }
  Advance(3);
  EXPECT_EQ(alive(), before + 1);
  EXPECT_THAT(cache->LogStatusInfo(), HasSubstr("References: 1 "));
  Destroy(asset->gameObject());
  Advance(3);
  EXPECT_EQ(alive(), before);
}

TEST_F(RunTimePictures, SpriteRecordsAreFoundAndCutToTheTexture) {
  test::Lua lua;
  lua.Set("texture", test::PlainTexture(kRed, 40, 20));
  lua.Run(R"(
    data = DynamicAssetData()
    data:Add("Red hat", Rect(0, 0, 0, 5), "")
    data:Add("Blue HAT", Rect(0, 0, 1, 1), "")
    data:Add("Blue HAT", Rect(30, -5, 20, 10), "guid"))");
  // The second "Blue HAT" replaces the first, so two records are left. The search for 'hat  RED'
  // finds "Red hat" in spite of the order, the case and the double space.
  EXPECT_EQ(
      lua.Text(
          "data.Count, #data:GetListOfSprites('hat  RED'), #data:GetListOfSprites('Hat'), data:RectAt(2)"),
      "2, 1, 2, nil");
  // The record's width is 0, and the sprite then covers the whole 40 x 20 texture.
  EXPECT_EQ(lua.Eval<Rect>("data:GetSprite('Red hat', texture).rect"), (Rect{0, 0, 40, 20}));
  // The span x 30 to 50 is cut at the texture's width of 40, and y -5 to 5 at 0, which leaves 10 x
  // 5.
  EXPECT_EQ(lua.Eval<Rect>("data:GetSprite(data:RectAt(1), texture).rect"), (Rect{30, 0, 10, 5}));
  lua.Run(
      "data:Add('', Rect(0, 0, 1, 1), 'default'); data:Remove(data:RectAt(0)); "
      "data:Remove({data:RectAt(5)})");
  // "Blue HAT" was added with 'guid' but now answers the 'default' of the nameless record that
  // came after it.
  EXPECT_EQ(
      lua.Text("data:GetSpriteInfo('Blue HAT').textureGUID, data:Contains('Red hat'), data.IsTrimValid"),
      "default, false, false");
}

TEST_F(RunTimePictures, SpritesFollowTheDataAssetAndItsName) {
  AddResource("Hats.asset", R"({"type": "DynamicAssetData", "path": ")" + Ship("Hats", kRed) + R"(",
      "trimInfo": {"originWidth": 100, "originHeight": 100, "trimRect": [0, 10, 40, 40]},
      "sprites": [{"name": "cap", "rect": [0, 0, 10, 20], "pivot": [0, 0]}, {"name": "all"}]})");
  const std::string fields =
      R"("spriteName": "cap", "assetData": "Assets/Resources/Hats.asset", "isAutoNativeSize": true)";
  const auto asset = Make<DynamicAsset>(fields, R"({"type": "SpriteRenderer"})", R"("scale": [100, 100, 1])");
  EXPECT_THAT(Shown(kRed), NearRect({200, 200, 10, 20}));
  EXPECT_EQ(asset->rect(), (Rect{0, 0, 10, 20}));
  EXPECT_EQ(asset->pivot(), Vector2(0, 0));
  // The trimmed part has its centre at (0 + 20, 10 + 20) = (20, 30), and the untrimmed picture at
  // (50, 50); the difference is (-30, -20).
  EXPECT_EQ(asset->offset(), Vector2(-30, -20));
  asset->SetSpriteName("all");
  EXPECT_THAT(Shown(kRed), NearRect({180, 180, 40, 40}));

  const auto image = Make<DynamicAsset>(fields, R"({"type": "Image"})");
  EXPECT_EQ(engine::RectTransform::Of(image->gameObject())->sizeDelta(), Vector2(10, 20));
  image->isForceNoUpdate = true;
  image->assetData->sprites.front()->isDirty = true;
  const auto sprite = image->GetComponent<engine::Image>()->sprite();
  image->LoadTexture(true);
  EXPECT_EQ(image->GetComponent<engine::Image>()->sprite(), sprite);

  const auto other = New<DynamicAssetData>();
  other->path = Ship("Other", kGreen);
  other->Add("", {}, "");
  // The sprite name is still "all", which the new data lacks; its nameless record without a
  // rectangle shows the whole picture.
  asset->SetDynamicAssetData(other);
  EXPECT_THAT(Shown(kGreen), NearRect({180, 180, 40, 40}));
  EXPECT_EQ(asset->offset(), Vector2());
}

TEST_F(RunTimePictures, AMeshKeepsItsPictureWhenTheNextOneIsMissing) {
  const auto asset = Make<DynamicAsset>(
      R"("autoLoad": false, "materialIndex": 0)",
      R"({"type": "MeshFilter", "sharedMesh": "Assets/Resources/Meshes/Quad.mesh"}, {"type": "MeshRenderer"})",
      R"("scale": [50, 50, 1])");
  asset->targetPath = Ship("Wall", kGreen);
  asset->LoadTexture(false);
  // The picture must go to a material of the renderer's own, since the default material is shared.
  EXPECT_FALSE(engine::Material::defaultMaterial()->mainTexture());
  asset->targetPath = "missing.bytes";
  asset->LoadTexture(false);
  EXPECT_TRUE(log.Has("Load Faild:missing.bytes"));
  // The sweep would take the first picture if the failed load had given up its holder.
  Advance(3);
  EXPECT_THAT(Shown(kGreen), NearRect({175, 175, 50, 50}));
}

TEST_F(RunTimePictures, ASkeletonWearsThePictureAsItsOwnPage) {
  const std::string path = R"("targetPath": ")" + Ship("Skin", kGreen) + R"(")";
  const auto asset = OnDoll<DynamicAsset>(path + R"(, "autoLoad": false)");
  asset->LoadTexture(false);
  EXPECT_TRUE(log.Has("Please set the right material index."));
  // The doll has one page and so one material, at index 0; index 1 is refused just as the unset
  // index was.
  asset->materialIndex = 1;
  asset->LoadTexture(false);
  EXPECT_EQ(log.TakeErrors().size(), 2);
  asset->materialIndex = 0;
  asset->LoadTexture(false);
  EXPECT_THAT(Shown(kGreen), NearRect({180, 180, 40, 120}));

  const auto onCanvas = Make<DynamicAsset>(path, R"({"type": "CanvasSkeleton"})");
  const auto doll = asset->GetComponent<engine::SkeletonView>()->skeletonAsset;
  onCanvas->ChangeSprelSkeleton(doll, nullptr);
  EXPECT_TRUE(onCanvas->GetComponent<engine::CanvasSkeleton>()->valid());
  EXPECT_EQ(onCanvas->GetComponent<engine::CanvasSkeleton>()->overrideTexture, asset->mainTexture());
  // The canvas doll gets the picture as an override, so the asset's own page stays as it was for
  // other dolls.
  EXPECT_EQ(doll->Materials().front()->mainTexture()->name(), "Page");
}

}  // namespace
}  // namespace playpen
