/*
 * Runs Lua chunks against the bound shell classes and checks three things: what reaches the phone,
 * what the calls return to Lua, and which globals the chunk leaves behind. A test first prepares
 * files, objects and phone answers in C++, hands some over as globals, and then runs its chunk.
 * Answers and routines need frames, so their effects are read only after Advance or Step has let
 * time pass.
 */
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
  // The fixture is built anew for each test, so globals such as heard, later and runner last from
  // Run to the following Eval and Text, but do not reach another test.
  test::Lua lua;
};

TEST_F(ShellScripts, ReachTheBridge) {
  phone().PlayAlong();
  // The handlers are attached before the calls that fire them, in three ways: Add on an event,
  // plain assignment, and a function passed as an argument. The function note joins its arguments
  // with spaces, so 5 and Y are kept as "5 Y"; table.concat takes strings and numbers only, so an
  // event that passed a boolean would raise an error.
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
  // Each entry is an action number and its text, in the order of the calls. The message box sends
  // title and text joined by a bar and keeps its own number 5 back for the answer. UmengEvent puts
  // the name before the list, which gives "e,a,b". The two ShowChartboost functions differ in
  // their action, 31 in QVUtils and 2000 in QVAdUtils. The last two lines of the script act on the
  // shell itself and send nothing.
  EXPECT_THAT(phone().received, ElementsAre("3 title|text", "12 1,-1,0,0,0,ad,0,0", "31 2", "2000 3",
                                            "43 e,a,b", "8 |file|text", "117 200", "51 hat"));
  // The gift and the selected event are raised while the script runs. The answers to the message
  // box and the video come only as time passes, so "5 Y" follows "2" in the list although the box
  // was asked for first.
  Advance(1);
  EXPECT_EQ(lua.Text("table.concat(heard, '/'), QVUtils.rewardedVideoSource"), "gift/2/5 Y/hat 1, desktop");
  // A phone that gives no answer must show up in Lua as nil, which a script can tell from an empty
  // text.
  phone().SetAnswer(18, std::nullopt);
  // The order of the CanClick calls matters. The first CanClick(1) is granted, and the one for 'k'
  // is granted as well because a key has a wait of its own. The second CanClick(1) is refused,
  // since no time has passed since the first. The last call asks for an action that was given no
  // answer here, and it reads as false.
  EXPECT_EQ(
      lua.Text("QVUtils.CallAction_Retstr(18, ''), QVUtils.IsGetFreeRewardVideoReady(true, 'hat'), "
               "QVUtils.IsIPad(), QVUtils.CanClick(1), "
               "QVUtils.CanClick('k', 1), QVUtils.CanClick(1), QVChannelUtils.CallAction_RetBool(1000, 'x')"),
      "nil, true, false, true, true, false, false");
}

// A C++ out parameter becomes a further Lua result behind the return value, so a script writes
// "local hit, record = ..." and passes nothing in its place. Arguments that follow it in C++ move
// up by one.
TEST_F(ShellScripts, GetOutResultsAfterTheAnswer) {
  test::SetScreenSize(100, 100);
  lua.Set("camera", test::SpawnPixelCamera());
  lua.Set("box", Spawn<engine::BoxCollider>()->gameObject());
  // Each inner table gathers all results of one call, so result[1] is the answer and result[2] the
  // hit. The point (50, 50) is the middle of the screen, under which the box lies. For the line
  // from (0, 0) to (4, 0), the point (1, 2) is nearest to (1, 0) at distance 2. The polygon loses
  // (1, 0), which lies straight between its neighbours. Angles between Vector3 values have no
  // sign, while those between Vector2 values do: turning from up to right gives about -90.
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
  // The 7 lies two dictionaries deep, so it can be reached as root.a.b, with both keys at once, or
  // one key at a time by passing the inner dictionary back in.
  folder.Write("app/StreamingAssets/a.plist",
               "<plist><dict><key>a</key><dict><key>b</key><integer>7</integer></dict></dict></plist>");
  // This is the only file in its tree, so the first path listed must be this one. Lua counts from
  // 1, so entry 4 of the list from 0 to 3 is number 3, written with two digits as f03.png.
  lua.Set("file", folder.Write("t/a.txt", "text"));
  lua.Set("tree", folder / "t");
  // Tables written in Lua are accepted by the same readers as those from a property list, and an
  // absent key gives nil instead of an error. The encoding and the excluded folders may be left
  // out or nil. The native buffer must be read before ReleaseAnsi, because the release leaves the
  // script's own variable null.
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
  // The function as second argument selects the form that returns a routine instead of the text.
  // It has to be started from here, and the global named later is set only when its callback runs.
  std::ignore =
      Start(lua.Eval<engine::Routine>("QVUtils.ReadFileAllText(file, function(text) later = text end)"));
  Step(2);
  EXPECT_EQ(lua.Text("later"), "text");
}

TEST_F(ShellScripts, PlaySoundsByNameAndByClip) {
  const auto clip = engine::New<engine::AudioClip>(test::ToneWav(1));
  // The hook knows the full path alone, so playing "ding" succeeds only if audioClipPathPrefix was
  // put in front of it. A sound given as a clip needs no path and does not depend on the prefix.
  shellHooks().LoadClip = [&](std::string path) { return path == "Sfx/ding" ? clip : nullptr; };
  lua.Set("clip", clip);
  // The prefix is set before the first sound is asked for by name. Effects are numbered from 1 in
  // the order they start, and these numbers are what IsPlaying and FindEffect take. The mute
  // handler is added before Mute is assigned, since it is the assignment that calls it.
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

TEST_F(ShellScripts, ChooseEachOverloadByItsArguments) {
  test::SetScreenSize(100, 100);
  // The prefab states no position, so (1, 2, 3) can only come from the call.
  AddResource("Prefabs/Token.prefab", R"({"name": "Token"})");
  folder.Write("app/StreamingAssets/note.txt", "streamed");
  lua.Set("camera", test::SpawnPixelCamera());
  lua.Set("box", Spawn<engine::BoxCollider>()->gameObject());
  phone().PlayAlong();
  // The calls differ in the number and kind of their arguments, and the binding must pick the
  // right form from these alone. A boolean may stand where the camera would, or come after it. The
  // point (1, 1) is 49 pixels from the middle in both directions and misses the box. Where a call
  // is used inside an assert, select(2, ...) skips the answer and leaves the hit. The routine kept
  // in runner is only made here, not started, so streamed stays nil for now.
  lua.Run(R"lua(
    local parent = GameObject("Parent")
    assert(QVUtils.InstantiatePrefab("Prefabs/Token").transform.parent == nil)
    assert(QVUtils.InstantiatePrefab("Prefabs/Token", parent).transform.parent == parent.transform)
    local placed = QVUtils.InstantiatePrefab("Prefabs/Token", Vector3(1, 2, 3), Quaternion.identity, parent)
    assert(placed.transform.position == Vector3(1, 2, 3) and placed.transform.parent == parent.transform)

    local hit, record = QVUtils.IsScreenPointHitGameObject(Vector3(50, 50, 0), box, camera, false)
    assert(hit and record.collider.gameObject == box)
    assert(QVUtils.IsScreenPointHitGameObject(Vector3(50, 50, 0), box, false))
    assert(not QVUtils.IsScreenPointHitGameObject(Vector3(1, 1, 0), box, camera))
    local worldHit, worldRecord = QVUtils.IsWorldPointHitGameObject(Vector3(0, 0, 0), box, camera, true)
    assert(worldHit and worldRecord.collider.gameObject == box)
    assert(QVUtils.IsWorldPointHitGameObject(Vector3(0, 0, 0), box, camera))
    assert(QVUtils.IsWorldPointHitGameObject(Vector3(0, 0, 0), box, camera, false))
    assert(select(2, QVUtils.IsWorldPointHitGameObject(Vector3(0, 0, 0), box, true)).collider.gameObject == box)

    assert(QVUtils.Dp2Pixel(Vector2(1, 2)) == Vector2(1, 2) and QVUtils.Pixel2Dp(Vector3(1, 2, 3)) == Vector3(1, 2, 3))
    assert(QVUtils.Dp2Pixel(2) == 2 and QVUtils.Pixel2Dp(Vector2(3, 4)) == Vector2(3, 4))
    assert(QVUtils.ReadStreamingAssetsFileAllText("note.txt") == "streamed")
    streamed = nil
    runner = QVUtils.ReadStreamingAssetsFileAllText("note.txt", function(text) streamed = text end)
    QVUtils.SendEMail("to", "subject", "body", "file")
    QVUtils.SendEMail("all|in|one")
    QVUtils.ShowMessageBox("title|text")
    QVUtils.ShowMessageBox("title", "text")
    QVUtils.ShowMessageBoxYesNo("title|text", 2, nil)
  )lua");
  // Eval fetches the routine that the chunk left in the global runner; without Start its callback
  // would never set streamed.
  std::ignore = Start(lua.Eval<engine::Routine>("runner"));
  Step(2);
  EXPECT_EQ(lua.Text("streamed"), "streamed");
  // Separate arguments are joined with bars, while a single text that already holds bars goes out
  // unchanged, so both forms of ShowMessageBox arrive as the same message. The number 2 of the
  // last box is not sent.
  EXPECT_THAT(phone().received, ElementsAre("2 to|subject|body|file", "2 all|in|one", "7 title|text",
                                            "7 title|text", "3 title|text"));
}

// The function missingOf splits its list at white space and reads each name inside a pcall, so one
// missing member does not stop the search for others. The actions are listed as name=number, and
// the pattern takes each pair apart: ACTION_VOID_VIBRATE=117 gives the name and the text "117". It
// needs tonumber, as Lua never holds a text and a number equal. These reads have no pcall, so an
// absent action raises an error. The delimiter lua is needed because the pattern contains a
// bracket followed by a quote, which would end a plain raw string.
TEST_F(ShellScripts, ReachEveryMemberOfTheUtilitiesAndTheSoundManager) {
  // A member that the binding lacks raises an error when it is read; one that is set to nothing reads nil.
  lua.Run(R"lua(
    local function missingOf(class, names)
      local missing = {}
      for name in names:gmatch("%S+") do
        if not pcall(function() return class[name] end) then missing[#missing + 1] = name end
      end
      return table.concat(missing, " ")
    end
    utilities = missingOf(QVUtils, [[
    AddChild AddCommonLocalNotifications AddLocalNotification AnsiToStr AppendWatermarkTemplate
    CalcGamaObjectBoundsInWorld CalcIncludedAngle CalcLayer CalcLineIntersection CallAction_Retstr CallAction_Void
    CallAction_Void_Callback CanClick CaptureScreen CaptureScreenFromFile ChartboostParentControlPass
    CheckAvailableSpace CheckOfferwallRewardOnStartup CheckPermission CheckRatingOnStartup Clamp
    ClearAllLocalNotifications ClearGetFreeUnlocked ClipCaptureScreenTexture ClosestPointOnLine
    CombineMeshCollidersToTarget CreateAnsi CreateFileList CreateFileName Dp2Pixel FacebookUploadPhoto
    FindGameObjectByName FindGameObjectByNameInAllChildren FirstTimeRating GameCenterLogin GameCenterShowAchievement
    GameCenterShowLeaderBoard GameCenterSubmitAchievement GameCenterSubmitScore GetAdsRealSize GetAppBundleID
    GetCachesFolderPath GetChannelName GetDeviceOSFullname GetDeviceOSVersion GetDeviceType GetDeviceUID
    GetGDPRAdsConsent GetLastRewardVideoLockKey GetLastScreenshotTexture2D GetLocaleCountryCode GetNativeAdInfo
    GetOnOfferwallCallbackInvokeListCount GetPlatformStoreName GetSystemYMD GetSystemYMDHMS GetTemporaryFolderPath
    GetThisAppVerName GetVantixStyleDeviceType GetWritableFolderPath HasIDFA HideAds HideFeedList
    HideHuaweiSignInButton HideMoreGame HideMoreGameButton HighPerformanceCos HighPerformanceSin Hue2RGB InitPromote
    InstantiatePrefab IsAdsReallyVisible IsAdsVisible IsAuditPackage IsFirstRunAfterInstall
    IsGetFreeRewardVideoReady IsGetFreeUnlocked IsIPad IsIPhone IsIPhone5 IsInReviewStatus IsInterstitialReady
    IsIosLowPerformanceDevice IsIosLowPerformanceDeviceIPad2 IsIosLowPerformanceDeviceIPad2Mini1 IsIosRetina
    IsMoreGameEnabled IsNetworkAvailable IsOfferwallReady IsPointInPoly IsPointOnLine IsScreenPointHitGameObject
    IsUseNewAndroidAdRule IsWifiNetworkAvailable IsWorldPointHitGameObject Md5 MoreGameDialogClickContinue
    NavigateToMiniGame OnGetFreeRewardVideoCallback OpenHuaWeiGiftCode OpenURL OptimizePolygon ParsePositionString
    ParseVector2String ParseVector3String Pixel2Dp PlayGetFreeRewardVideo PlayUIImpactFeedback
    PrepareAdsFullScreen PromptForRating QueryAllFilePaths QueryDistanceInScreen QueryPositionInScreen RGB2Hue
    RandomInt RateDoRating ReadDictFloatByKeys ReadDictIntByKeys ReadDictObjectByKeys ReadDictStringByKeys
    ReadFileAllText ReadStreamingAssetsFileAllText ReadStreamingAssetsPlist ReadStreamingAssetsPlistArray
    RegisterNotification ReleaseAnsi ReleaseLastScreenshot ReportMoreGameClick ReportMoreGameShow
    ReportNativeAdClick ReportNativeAdShow RequestCameraPermission RequestMoreGameData RichSharePhoto
    SaveGifToDisk SaveGifToSystemAlbum SaveGifToTemporaryFolderPath SaveLastScreenshot
    SaveLastScreenshotToSystemAlbum SaveTextureToDisk SaveTextureToSystemAlbum SaveTextureToTemporaryFolderPath
    ScreenPointRaycastClosestPoint SendEMail SetAllRenderersLayer SetGetFreeUnlocked SetKestoNativeAndroidVersion
    SetMoreGameDialogClickCallbackEnabled SetRateClickCallbackEnabled SetShader SetUseReplacementInterstitial
    SharePhoto ShowARCamera ShowAds ShowAdsFullScreen ShowAwardDialog ShowChartboost ShowChartboostOnPlayButton
    ShowFeedList ShowForParentDialog ShowHuaweiSignInButton ShowMessageBox ShowMessageBoxYesNo ShowMoreGame
    ShowMoreGameButton ShowMoreGameDialog ShowOfferwall ShowPromoteInter Sqrt Start TryGetNativeAdInfo UmengEvent
    UpdateMoreGameData getIOSDisplayScaleTimes setGDPRAdsConsent setMaxUserID s_lastCSFromFileName s_lastCSRender
    s_lastCSTexture s_watermarkInfo]])
    sound = missingOf(QVSound2D, [[
    Mute MuteSoundEffect MuteBackground PlayBackgroundMusic SetBackgroundMusicVolume PauseBackgroundMusic
    ResumeBackgroundMusic StopBackgroundMusic PlayEffect PlayEffectOneShot StopEffect StopAllEffect PauseEffect
    ResumeEffect IsPlaying FindEffect RemoveAudioListener CreateAudioListener OnMuteCallback audioClipPathPrefix
    EFFECT_SOURCE_POOL_SIZE EFFECT_MIN_PLAY_TIME]])
    wrongActions = {}
    for name, number in ([[
    ACTION_VOID_OPENURL=1 ACTION_VOID_SENDMAIL=2 ACTION_VOID_CALLBACK_DIALOG_YESNO=3 ACTION_VOID_SHOWINFO=4
    ACTION_RETSTR_GET_ALBUM_PATH=5 ACTION_VOID_RESCAN_ALBUM=6 ACTION_VOID_CALLBACK_DIALOG_OK=7
    ACTION_VOID_UPLOAD_PHOTO_FACEBOOK=8 ACTION_VOID_DIALOG_SHOW_WAITING=9 ACTION_VOID_DIALOG_HIDE_WAITING=10
    _ACTION_VOID_SHOW_ADS=12 _ACTION_VOID_HIDE_ADS=13 ACTION_VOID_GAME_INIT_COMPLETE=14
    _ACTION_VOID_REMOVE_UNUSED_TEXTURES=15 ACTION_VOID_CONFIRM_QUIT=16 ACTION_VOID_RESCAN_MEDIA_FILE=17
    ACTION_RETSTR_GET_THISAPP_VERSION_NAME=18 _ACTION_VOID_MOREGAME_SHOW_BUTTON=19
    _ACTION_VOID_MOREGAME_HIDE_BUTTON=20 _ACTION_VOID_MOREGAME_UPDATE=21 _ACTION_VOID_RATE_CHECK_ONSTARTUP=22
    _ACTION_VOID_RATE_PROMPT=23 _ACTION_VOID_MOREGAME_SET_FOLDER=24 _ACTION_VOID_MOREGAME_SHOW_DIALOG=25
    ACTION_RETSTR_GET_DEVICE_MODEL=26 ACTION_VOID_CALLBACK_DIALOG_3BUTTONS=27
    _ACTION_RETSTR_GET_ASSETS_FOLDER_FILES=28 ACTION_VOID_AWARD_SHOW_DIALOG=29
    _ACTION_VOID_CALLBACK_ARCAMERA=30 ACTION_VOID_CHARTBOOST=31 _ACTION_RETSTR_BACK_PRESSED=32
    ACTION_RETSTR_GET_DEVICE_TYPE=33 ACTION_IOS_SAVEPHOTO_TO_ALBUM=34 _ACTION_RETSTR_ADS_VISIBLE=36
    ACTION_RETSTR_GET_DEVICE_ORIENTATION=38 ACTION_RETSTR_TEMPORARY_PATH=40
    _ACTION_VOID_PREPARE_ADS_FULLSCREEN=41 _ACTION_VOID_SHOW_ADS_FULLSCREEN=42 ACTION_VOID_UMENG=43
    ACTION_RETSTR_IOS_CACHE_PATH=44 ACTION_VOID_CALLBACK_TALKING_START_RECORD=45
    ACTION_VOID_TALKING_STOP_RECORD=46 ACTION_VOID_CALLBACK_TALKING_START_PLAY=47
    ACTION_VOID_TALKING_STOP_PLAYING=48 _ACTION_VOID_LOCAL_NOTIFI_CLEARALL=49 _ACTION_VOID_LOCAL_NOTIFI_ADD=50
    ACTION_VOID_ADCOLONY_PLAY_VIDEO=51 ACTION_RETSTR_ADCOLONY_IS_READY=52
    _ACTION_VOID_CALLBACK_ADCOLONY_REWARD=53 _ACTION_VOID_CALLBACK_ADCOLONY_VIDEO_START=54
    _ACTION_VOID_CALLBACK_ADCOLONY_VIDEO_STOP=55 _ACTION_BACK_WITH_NOTIFICATION=56
    _ACTION_RETSTR_ADS_REALLY_VISIBLE=57 _ACTION_VOID_GAMECENTER_LOGIN=58
    _ACTION_VOID_GAMECENTER_SHOW_LEADERBOARD=59 _ACTION_VOID_GAMECENTER_SHOW_ACHIEVEMENT=60
    _ACTION_VOID_GAMECENTER_SUBMIT_SCORE=61 _ACTION_VOID_GAMECENTER_SUBMIT_ACHIEVEMENT=62
    _ACTION_VOID_FORPARENTS_SHOW_DIALOG=63 _ACTION_RETSTR_CHECK_NETWORK_AVAILABLE=64 ACTION_RETSTR_GET_IFA=65
    ACTION_RETSTR_GET_MAC=66 ACTION_RETSTR_GET_UDID=67 _ACTION_VOID_CALLBACK_MOREGAME_SHOW=68
    _ACTION_VOID_CALLBACK_MOREGAME_CLOSE=69 _ACTION_VOID_CALLBACK_MOREGAME_SELECTED=70
    ACTION_VOID_IOS_SHARE_PHOTO=71 ACTION_RETSTR_GET_DEVICE_OS_VERSION=72
    _ACTION_RETSTR_GET_ANDROID_PACKAGENAME=73 _ACTION_VOID_CALLBACK_MOREGAME_BUTTON_CLICKED=74
    _ACTION_RETSTR_GET_PLATFORM_STORE_NAME=78 _ACTION_RETSTR_GET_MOREGAME_ENABLED=79
    _ACTION_RETSTR_SYSTEM_UPTIME=80 _ACTION_VOID_CALLBACK_CB_SHOWPARENTCONTROL=81
    _ACTION_VOID_CB_PARENTCONTROL_RESULT=82 _ACTION_VOID_MOREGAME_DIALOG_SET_CLICK_CALLBACK=83
    _ACTION_VOID_CALLBACK_MOREGAME_DIALOG_CLICKED=84 _ACTION_VOID_MOREGAME_DIALOG_CLICK_CONTINUE=85
    _ACTION_VOID_RATE_SET_CLICK_CALLBACK=86 _ACTION_VOID_CALLBACK_RATE_CLICKED=87
    _ACTION_VOID_RATE_DO_RATING=88 _ACTION_VOID_CALLBACK_OFFERWALL=91 _ACTION_VOID_SHOW_OFFERWALL=92
    _ACTION_RETSTR_IS_OFFERWALL_READY=93 _ACTION_VOID_CALLBACK_PAUSE_SOUND=94
    _ACTION_VOID_CALLBACK_RESUME_SOUND=95 _ACTION_VOID_CHECK_OFFERWALL_REWARD=96
    _ACTION_RETSTR_GET_ADS_REAL_SIZE=102 _ACTION_RETSTR_CHECK_WIFI_AVAILABLE=104
    ACTION_RETSTR_GET_IDFA_ORIGINAL=105 _ACTION_RETSTR_GET_DEVICE_OS_FULLNAME=106
    _ACTION_RETSTR_GET_VANTIX_STYLE_DEVICE=107 _ACTION_VOID_GIFT_CODE_SHOW_DIALOG=108
    _ACTION_VOID_CALLBACK_GIFT_CODE_SUCCESS=109 _ACTION_RETSTR_GET_TIME_ZONE=111
    ACTION_RETSTR_GET_IDFV_ORIGINAL=112 _ACTION_RETSTR_GET_SYSTEM_LANGUAGE=113
    _ACTION_RETSTR_GET_LOCALIZED_STR=114 _ACTION_VOID_SHOW_HUAWEI_SIGNIN_BUTTON=115
    _ACTION_VOID_HIDE_HUAWEI_SIGNIN_BUTTON=116 ACTION_VOID_VIBRATE=117 ACTION_RETSTR_INTERSTITIAL_READY=118
    _ACTION_VOID_CALLBACK_INTERSTITIAL_START=119 _ACTION_VOID_CALLBACK_INTERSTITIAL_STOP=120
    _ACTION_VOID_CALLBACK_INTERSTITIAL_FAIL=121 _ACTION_VOID_CALLBACK_ADS_CLICK=122
    ACTION_VOID_REGISTER_NOFITIFCATION=123 _ACTION_VOID_FIRST_TIME_RATE=124
    ACTION_VOID_IOS_RICH_SHARE_PHOTO=125 _ACTION_RETSTR_GET_KESTO_CHANNEL_NAME=126
    _ACTION_VOID_CALLBACK_SHOW_GDPR_DIALOG=131 _ACTION_VOID_GDPR_AD_STATUS=132
    _ACTION_VOID_UI_IMPACT_FEEDBACK=133 _ACTION_RETSTR_LOCALE_COUNTRY_CODE=134
    _ACTION_VOID_KESTO_CROSS_INTERSTITIAL=135 _ACTION_RETSTR_KESTO_ANDROID_NATIVE_VERSION=136
    _ACTION_RETSTR_GDPR_CONSENT=138 _ACTION_VOID_SHOW_FEEDLIST=139 _ACTION_VOID_HIDE_FEEDLIST=140
    _ACTION_VOID_CALLBACK_FEEDLIST_SHOW=141 _ACTION_VOID_CALLBACK_FEEDLIST_HIDE=142
    _ACTION_VOID_USE_REPLACEMENT_INTERSTITIAL=143 _ACTION_VOID_CALLBACK_MOREGAME_DATA_READY=144
    _ACTION_VOID_MOREGAME_BUTTON_SHOW=145 _ACTION_VOID_MOREGAME_BUTTON_CLICK=146
    _ACTION_RETSTR_GET_ALL_PREFS_KEY=147 _ACTION_GET_PRAISE_REWARD_PARAMS=148 _ACTION_VOID_COPY_TXT=150
    _ACTION_RETSTR_REVIEW_STATUS=151 _ACTION_VOID_CALLBACK_BANNER_START=153
    _ACTION_VOID_CALLBACK_BANNER_STOP=154 ACTION_VOID_INIT_H5=200 ACTION_VOID_CALLBACK_SHARE_RESULT=999
    ACTION_VOID_CALLBACK_IS_SHORTCUT_INSTALLED=3001 ACTION_VOID_INSTALL_SHORTCUT=3002
    ACTION_VOID_TO_MINIGAME=3003 ACTION_VOID_REPORT_NATIVE_AD_CLICK=3004
    ACTION_VOID_CALLBACK_GET_NATIVE_AD_INFO=3005 ACTION_RETSTR_GET_NATIVE_AD_INFO=3006
    ACTION_VOID_REPORT_NATIVE_AD_SHOW=3007 _ACTION_RETSTR_HAS_PERMISSION=6000
    _ACTION_VOID_REQUEST_PERMISSION=6001 _ACTION_VOID_CALLBACK_REQUEST_PERMISSION=6002
    _ACTION_VOID_START_BANNER=7010 _ACTION_VOID_SHOW_FLOATER_ADS=7021 _ACTION_VOID_HIDE_FLOATER_ADS=7022
    _ACTION_VOID_SET_MAX_USERID=7031
    ]]):gmatch("(%S+)=(%d+)") do
      if QVUtils[name] ~= tonumber(number) then wrongActions[#wrongActions + 1] = name end
    end
    wrongActions = table.concat(wrongActions, " ")
  )lua");
  // The chunk gathers names instead of asserting, so a failure here prints every member that could
  // not be read.
  EXPECT_EQ(lua.Text("utilities"), "");
  EXPECT_EQ(lua.Text("sound"), "");
  // A name in this list means that the binding has the action but under another number, so the
  // phone would be asked for something else.
  EXPECT_EQ(lua.Text("wrongActions"), "");
}

}  // namespace
}  // namespace playpen
