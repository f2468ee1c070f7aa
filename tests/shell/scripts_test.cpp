#include "engine/physics/collider.h"
#include "shell/hooks.h"
#include "shell/qv_sound_2d.h"
#include "support/app_test.h"
#include "support/ears.h"
#include "support/lua.h"
#include "support/pixels.h"

namespace playpen {
namespace {

using testing::ElementsAre;

/// What scripts reach of the shell: the overloads, the `out` results and the events.
class ShellScripts : public test::AppTest {
 protected:
  test::Lua lua;
};

TEST_F(ShellScripts, ReachTheBridge) {
  phone().PlayAlong();
  lua.Run(R"(
    heard = {}
    local function note(...) heard[#heard + 1] = table.concat({...}, " ") end
    QVUtils.OnGetFreeRewardVideoClose:Add(note)
    QVUtils.OnHuaWeiGiftCodeSuccessed = function() note("gift") end
    QVApplication.AppInstance.onMoreGameEventCallback:Add(note)
    QVUtils.ShowMessageBoxYesNo("title", "text", 5, note)
    QVUtils.ShowAds("ad", QVUtils.ADSIZE_BANNER, QVUtils.ADPOS_X_LEFT, 0)
    QVUtils.ShowChartboost(QVUtils.ChartboostLocation.HomeScreen)
    QVAdUtils.ShowChartboost(QVAdUtils.ChartboostLevel.LEVEL_PICTURE)
    QVUtils.UmengEvent("e", {"a", "b"})
    QVUtils.RichSharePhoto("file", "text", "url", "tag")
    QVUtils.CallAction_Void(QVUtils.ACTION_VOID_VIBRATE, "200")
    QVUtils.PlayGetFreeRewardVideo("hat", true)
    QVUtils.Native_Callback("#$##$#109")
    QVApplication.AppInstance:OnMoreGameEvent(QVApplication.MoreGameEvent.Selected)
  )");
  EXPECT_THAT(phone().received, ElementsAre("3 title|text", "12 1,-1,0,0,0,ad,0,0", "31 2", "2000 3",
                                            "43 e,a,b", "8 |file|text", "117 200", "51 hat"));
  Advance(1);
  EXPECT_EQ(lua.Text("table.concat(heard, '/'), QVUtils.rewardedVideoSource"), "gift/2/5 Y/hat 1, desktop");
  phone().SetAnswer(18, std::nullopt);
  EXPECT_EQ(
      lua.Text("QVUtils.CallAction_Retstr(18, ''), QVUtils.IsGetFreeRewardVideoReady(true, 'hat'), "
               "QVUtils.IsIPad(), QVUtils.CanClick(1), "
               "QVUtils.CanClick('k', 1), QVUtils.CanClick(1), QVChannelUtils.CallAction_RetBool(1000, 'x')"),
      "nil, true, false, true, true, false, false");
}

TEST_F(ShellScripts, GetOutResultsAfterTheAnswer) {
  test::SetScreenSize(100, 100);
  lua.Set("camera", test::SpawnPixelCamera());
  lua.Set("box", Spawn<engine::BoxCollider>()->gameObject());
  lua.Run(R"(
    local centre = Vector3(50, 50, 0)
    for _, result in ipairs({
      {QVUtils.IsScreenPointHitGameObject(centre, box, camera)},
      {QVUtils.IsScreenPointHitGameObject(centre, box, camera, true)},
      {QVUtils.IsScreenPointHitGameObject(centre, box, true)},
      {QVUtils.IsWorldPointHitGameObject(Vector3(0, 0, 0), box, false)},
      {QVUtils.ScreenPointRaycastClosestPoint(centre, -1, 1000, nil)},
    }) do assert(result[1] and result[2].collider.gameObject == box) end

    local beside, point, distance = QVUtils.ClosestPointOnLine(Vector2(0, 0), Vector2(4, 0), Vector2(1, 2))
    assert(beside and point == Vector2(1, 0) and distance == 2)
    assert(#QVUtils.OptimizePolygon({Vector2(0, 0), Vector2(1, 0), Vector2(2, 0), Vector2(1, 1)}, 0.01) == 3)
    assert(QVUtils.OptimizePolygon({}, 0.01) == nil)
    assert(QVUtils.CalcIncludedAngle(Vector3(1, 0, 0), Vector3(0, 0, 1)) > 89)
    assert(QVUtils.CalcIncludedAngle(Vector2(0, 1), Vector2(1, 0)) < -89)
    assert(QVUtils.Dp2Pixel(Vector3(1, 2, 3)) == Vector3(1, 2, 3) and QVUtils.Pixel2Dp(2) == 2)

    assert(QVUtils.CaptureScreen(camera, false, -1) == QVUtils.s_lastCSTexture)
    assert(QVUtils.CaptureScreenFromFile(QVUtils.SaveLastScreenshot(false)).width == 100)
    assert(not QVUtils.s_watermarkInfo.NeedAppendWatermark)
  )");
}

TEST_F(ShellScripts, ReadFilesAndNestedData) {
  folder.Write("app/StreamingAssets/a.plist",
               "<plist><dict><key>a</key><dict><key>b</key><integer>7</integer></dict></dict></plist>");
  lua.Set("file", folder.Write("t/a.txt", "text"));
  lua.Set("tree", folder / "t");
  lua.Run(R"(
    local root = QVUtils.ReadStreamingAssetsPlist("a.plist")
    assert(root.a.b == 7 and QVUtils.ReadDictIntByKeys(root, {"a", "b"}) == 7)
    assert(QVUtils.ReadDictIntByKeys(QVUtils.ReadDictObjectByKeys(root, {"a"}), {"b"}) == 7)
    assert(QVUtils.ReadDictFloatByKeys({x = {y = 1.5}}, {"x", "y"}) == 1.5)
    assert(QVUtils.ReadDictObjectByKeys(root, {"c"}) == nil)
    assert(QVUtils.ReadFileAllText(file) == "text" and QVUtils.ReadFileAllText(file, Encoding.ASCII) == "text")
    assert(QVUtils.QueryAllFilePaths(tree, false, nil)[1] == file)
    assert(QVUtils.CreateFileList("f", 3, ".png", 0, 2)[4] == "f03.png")
    local buffer = QVUtils.CreateAnsi("native")
    assert(QVUtils.AnsiToStr(buffer) == "native")
    QVUtils.ReleaseAnsi(buffer)
    assert(QVUtils.AnsiToStr(nil) == nil and buffer:IsNull())
  )");
  std::ignore =
      Start(lua.Eval<engine::Routine>("QVUtils.ReadFileAllText(file, function(text) later = text end)"));
  Step(2);
  EXPECT_EQ(lua.Text("later"), "text");
}

TEST_F(ShellScripts, PlaySoundsByNameAndByClip) {
  const auto clip = engine::New<engine::AudioClip>(test::ToneWav(1));
  shellHooks().LoadClip = [&](std::string path) { return path == "Sfx/ding" ? clip : nullptr; };
  lua.Set("clip", clip);
  lua.Run(R"(
    QVSound2D.audioClipPathPrefix = "Sfx/"
    assert(QVSound2D.PlayEffect("ding", false, 1, 0) == 1 and QVSound2D.PlayEffect(clip) == 2)
    assert(QVSound2D.IsPlaying(2) and QVSound2D.FindEffect(1).Source.clip == clip)
    QVSound2D.PlayBackgroundMusic("ding", 0.5, 0)
    QVSound2D.OnMuteCallback:Add(function(mute) muted = mute end)
    QVSound2D.Mute = true
    assert(muted and QVSound2D.Mute)
  )");
}

}  // namespace
}  // namespace playpen
