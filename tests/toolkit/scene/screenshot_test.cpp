/*
 * Takes screenshots of a widget's area and checks the files that result: their size, their pixels
 * and above all their numbered names. A shot asked for by ScreenShot is written when the frame
 * ends, so the tests step before they read a photo. Between the two, the shot's number is
 * reserved, and adapters that save to the same album have to respect each other's reservations.
 * Shots that cannot be written must leave neither a file nor a report.
 */
#include "toolkit/scene/capture/screenshot.h"

#include "engine/io/files.h"
#include "support/app_test.h"
#include "support/lua.h"
#include "support/pixels.h"
#include "support/widget_ui.h"

namespace playpen {
namespace {

using test::Near;

class Screenshots : public test::AppTest {
 protected:
  /// Shoots a frame at (200, 50) that is red with a green top left corner.
  Ref<ScreenshotAdapter> AddAdapter(int width, int height) {
    const auto root =
        InstantiateJson(fmt::format(R"({{"extends": "Assets/Resources/Prefabs/UIRoot.prefab", "children": [
      {{"name": "Frame", "position": [200, 50], "components": [{{"type": "Widget", "width": {}, "height": {}}}]}},
      {{"name": "Shot", "components": [
        {{"type": "Camera", "orthographic": true, "orthographicSize": 384, "nearClipPlane": -10}},
        {{"type": "ScreenshotAdapter", "m_shotWidget": "#Frame", "m_folderPath": "album", "m_fileName": "photo"}},
        {{"type": "ScreenshotRecorder"}}]}}]}})",
                                    width, height));
    test::AddBlock(root, test::kRed, {200, 50}, {width, height});
    // The green block's centre is 10 units in from the frame's left and top edges, so its 20 units
    // fill the corner exactly. A photo that is shifted, flipped or cut wrongly misses it.
    test::AddBlock(root, test::kGreen, {200 - width / 2 + 10, 50 + height / 2 - 10}, {20, 20});
    return root->GetComponentInChildren<ScreenshotAdapter>();
  }

  Ref<engine::Texture2D> Photo(const std::string& name) {
    return engine::Texture2D::Decode(engine::io::ReadFile(folder / ("data/files/album/" + name)));
  }
};

TEST_F(Screenshots, TheWidgetsAreaIsInItsFileWhenTheScriptIsTold) {
  test::SetScreenSize(2048, 1536);
  test::Lua lua;
  lua.Set("adapter", AddAdapter(300, 200));
  lua.Run(R"(
    adapter.m_makeNameByFileIndex = true
    adapter.OnAfterShot:Add(function(_, recorder) following = adapter:GetFileSavePath() end)
    adapter:ScreenShot())");
  Step();
  // OnAfterShot comes once the file exists: asking for the next path inside the handler already
  // gives number 2, since photo1.png is found in the folder.
  EXPECT_THAT(lua.Eval<std::string>("following"), testing::EndsWith("album/photo2.png"));

  const auto photo = Photo("photo1.png");
  // The camera shows 2 * 384 = 768 units on 1536 pixels, two pixels a unit, so 300 x 200 units
  // become 600 x 400 pixels. The green corner is then 40 pixels wide: x = 3 is inside it and x =
  // 45 is not. Rows count from the bottom.
  EXPECT_EQ(photo->size(), Vector2(600, 400));
  EXPECT_THAT(photo->GetPixel(3, 396), Near(test::kGreen));
  EXPECT_THAT(photo->GetPixel(45, 396), Near(test::kRed));
  EXPECT_THAT(photo->GetPixel(596, 3), Near(test::kRed));
}

TEST_F(Screenshots, ShotsTakenInOneFrameKeepTheirOwnNames) {
  test::Lua lua;
  lua.Set("adapter", AddAdapter(300, 200));
  lua.Set("other", AddAdapter(300, 200));
  lua.Run(R"(
    for _, shooter in ipairs{adapter, other} do shooter.m_makeNameByFileIndex = true end
    shots = 100
    other.OnGetSavePhotoIndex:Add(function() shots = shots + 1; return shots end))");
  // A number is not handed out again while its shot waits for the end of the frame, by either adapter.
  const char* numberings[] = {"ReadFile", "FromEvent"};
  // In the first round both adapters number by files and take 1, 2 and 3 in the order of the
  // calls. In the second, the other adapter gets 101 from its event, while the first goes on with
  // 4 and 5. The 101 does not push the file numbering up, as the lowest free number is taken.
  for (const char* numbering : numberings) {
    lua.Run(fmt::format(R"(
      other.m_searchFileNumberType = ScreenshotAdapter.SearchFileNumberType.{}
      adapter:ScreenShot(); other:ScreenShot(); adapter:ScreenShot())",
                        numbering));
    Step();
  }
  for (const char* name :
       {"photo1.png", "photo2.png", "photo3.png", "photo101.png", "photo4.png", "photo5.png"}) {
    const auto photo = Photo(name);
    ASSERT_TRUE(photo) << name;
    EXPECT_EQ(photo->size(), Vector2(300, 200)) << name;
    EXPECT_THAT(photo->GetPixel(3, 196), Near(test::kGreen)) << name;
  }

  // A shot that writes nothing gives its number back.
  lua.Run("adapter.m_recorder:realeaseShot(); adapter:ScreenShot()");
  // The released shot holds number 6 until the frame ends, so the path asked for meanwhile is 7.
  // After the step no file has appeared and 6 is free again.
  EXPECT_THAT(lua.Eval<std::string>("adapter:GetFileSavePath()"), testing::EndsWith("album/photo7.png"));
  Step();
  EXPECT_FALSE(engine::io::FileExists(folder / "data/files/album/photo6.png"));
  EXPECT_THAT(lua.Eval<std::string>("adapter:GetFileSavePath()"), testing::EndsWith("album/photo6.png"));
}

TEST_F(Screenshots, ARecorderWithoutACameraIsNamedAndItsShotsAreNeverReported) {
  const auto root = InstantiateJson(R"({"name": "Bear", "children": [{"name": "Shot", "components": [
      {"type": "ScreenshotAdapter", "m_folderPath": "Photos", "m_fileName": "bear"},
      {"type": "ScreenshotRecorder"}]}]})");
  // The missing camera is an error once, when the object is created. TakeErrors empties the list,
  // so the check at the end shows that the shot itself adds just a warning.
  EXPECT_THAT(
      log.TakeErrors(),
      testing::ElementsAre("Bear/Shot: its ScreenshotRecorder has no Camera on the same object to capture "
                           "with, so its shots write no file"));
  test::Lua lua;
  lua.Set("adapter", root->GetComponentInChildren<ScreenshotAdapter>());
  lua.Run("reports = 0; adapter.OnAfterShot:Add(function() reports = reports + 1 end); adapter:ScreenShot()");
  Step(2);
  EXPECT_EQ(lua.Eval<int>("reports"), 0);
  EXPECT_FALSE(engine::io::FileExists(folder / "data/files/Photos/bear.png"));
  EXPECT_TRUE(log.Has(engine::LogType::Warning, "Bear/Shot: the shot wrote no file "));
  EXPECT_TRUE(log.TakeErrors().empty());
}

TEST_F(Screenshots, AnAreaLargerThanTheScreenIsCutToIt) {
  const auto adapter = AddAdapter(2000, 1000);
  adapter->m_makeNameByFileIndex = true;
  adapter->m_searchFileNumberType = ScreenshotAdapter::SearchFileNumberType::FromEvent;
  adapter->OnGetSavePhotoIndex = [](Ref<ScreenshotAdapter>, Ref<ScreenshotRecorder>) { return 7; };
  adapter->ScreenShot();
  Step();
  // Around (200, 50) the area spans x from -800 to 1200 and y from -450 to 550, past the screen on
  // all sides, so the photo is the whole screen.
  EXPECT_EQ(Photo("photo7.png")->size(), Vector2(1363, 768));

  adapter->OnGetSavePhotoIndex = nullptr;
  adapter->m_recorder->realeaseShot();
  adapter->ScreenShot();
  Step();
  EXPECT_FALSE(engine::io::FileExists(folder / "data/files/album/photo.png"));
}

}  // namespace
}  // namespace playpen
