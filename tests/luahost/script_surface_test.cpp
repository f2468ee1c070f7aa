/*
 * Reads, from one Lua chunk in the container's environment, the members that scripts use on the
 * classes and objects exposed to them, and fails if any read raises an error. The chunk gathers
 * each failed read in a table instead of stopping at the first, and the C++ side then expects that
 * table to be empty. Reading the hosts' instances also creates the game's host before a game has
 * started, which leaves a known number of lines in the log, and these are counted last.
 */
#include "lua_host_test.h"

namespace playpen {
namespace {

using ScriptSurface = LuaHostTest;

/// What the container's and the games' scripts name: reading any of these raises no error.
TEST_F(ScriptSurface, HoldsEveryMemberThatScriptsName) {
  // The full packed app is launched, because the chunk goes beyond class tables: it reads the live
  // instances of managers such as `AssetBundleManager` and `GameDownloaderManager`. No game is
  // started, and the log counts at the end depend on that. A `Play` added before the chunk would
  // give the game's host its scripts and change both numbers.
  Install();
  // This one handle serves both calls below. The chunk leaves its result in the global `missing`,
  // since a local would end with the chunk and the later `Text` call could not see it.
  auto lua = Container();
  // `check` splits its list at any white space, so names may be wrapped freely, and wraps each
  // read in `pcall`. A member that reads as nil passes: a raised error is what counts. A class
  // that is absent altogether is reported once for each name, because indexing nil raises too.
  // Arguments such as `AssetBundleManager.Instance` are evaluated before `check` is entered,
  // however, so an error there ends the whole chunk. `HandleJson` must come before the reads of
  // `s.gameconfig`, which needs a summary. The C++ raw string ends at the first closing
  // parenthesis directly followed by a double quote, so the Lua text must not contain that pair.
  lua.Run(R"(
    missing = {}
    local function check(label, object, names)
      for name in names:gmatch("%S+") do
        local ok, problem = pcall(function() return object[name] end)
        if not ok then missing[#missing + 1] = label .. "." .. name .. ": " .. tostring(problem) end
      end
    end

    check("QVApplication", QVApplication, "AppInstance MoreGameEvent")
    check("app", QVApplication.AppInstance, [[
      Native_Callback ApplicationDidEnterBackground ApplicationWillEnterForeground OnMoreGameEvent
      onApplicationDidEnterBackground onApplicationWillEnterForeground onMoreGameEventCallback]])
    check("QVUtils", QVUtils, [[
      CallAction_Void CallAction_Retstr CallAction_Void_Callback Native_Callback Broadcast
      InvokeMoreGameEvent LateUpdate SharedInstance OnInterstitialStart OnInterstitialStop
      OnInterstitialFail OnAdsClick OnBannerShow OnBannerHide OnFeedListShow OnFeedListHide
      OnMoreGameShow OnMoreGameHide OnMoreGameButtonClickedCallback OnMoreGameDialogClickedCallback
      OnRateClickedCallback OnChartboostParentControlCallback OnGetFreeRewardVideoStart
      OnGetFreeRewardVideoCallback OnGetFreeRewardVideoClose OnOfferwallCallback OnShowGDPRDialog
      OnShareResultCallback OnRequestCameraPermissionCallback ChartboostLocation GDPRConsentStatus
      ReviewStatus ACTION_RESULT_YES ACTION_RESULT_NO ACTION_RESULT_OK ADSIZE_BANNER ADPOS_X_LEFT
      ADWH_FULLSCREEN MOREGAME_TEXT_HIDE DEVICE_ORIENTATION_Portrait]])
    check("QVUtils", QVUtils, [[
      AddCommonLocalNotifications AddLocalNotification CanClick ChartboostParentControlPass
      CheckOfferwallRewardOnStartup CheckPermission CheckRatingOnStartup ClearAllLocalNotifications
      ClearGetFreeUnlocked FacebookUploadPhoto FirstTimeRating GameCenterLogin
      GameCenterShowAchievement GameCenterShowLeaderBoard GameCenterSubmitAchievement
      GameCenterSubmitScore GetAdsRealSize GetAppBundleID GetChannelName GetDeviceOSFullname
      GetDeviceOSVersion GetDeviceType GetDeviceUID GetGDPRAdsConsent GetLastRewardVideoLockKey
      GetLocaleCountryCode GetNativeAdInfo GetOnOfferwallCallbackInvokeListCount GetPlatformStoreName
      GetTemporaryFolderPath GetThisAppVerName GetVantixStyleDeviceType HasIDFA HideAds HideFeedList
      HideHuaweiSignInButton HideMoreGame HideMoreGameButton InitPromote IsAdsReallyVisible
      IsAdsVisible IsAuditPackage IsFirstRunAfterInstall IsGetFreeRewardVideoReady IsGetFreeUnlocked
      IsIPad IsIPhone IsIPhone5 IsInReviewStatus IsInterstitialReady IsIosLowPerformanceDevice
      IsIosLowPerformanceDeviceIPad2 IsIosLowPerformanceDeviceIPad2Mini1 IsIosRetina IsMoreGameEnabled
      IsNetworkAvailable IsOfferwallReady IsUseNewAndroidAdRule IsWifiNetworkAvailable
      MoreGameDialogClickContinue NavigateToMiniGame OpenHuaWeiGiftCode OpenURL PlayGetFreeRewardVideo
      PlayUIImpactFeedback PrepareAdsFullScreen PromptForRating RateDoRating RegisterNotification
      ReportMoreGameClick ReportMoreGameShow ReportNativeAdClick ReportNativeAdShow
      RequestCameraPermission RequestMoreGameData RichSharePhoto SendEMail SetGetFreeUnlocked
      SetKestoNativeAndroidVersion SetMoreGameDialogClickCallbackEnabled SetRateClickCallbackEnabled
      SetUseReplacementInterstitial SharePhoto ShowARCamera ShowAds ShowAdsFullScreen ShowAwardDialog
      ShowChartboost ShowChartboostOnPlayButton ShowFeedList ShowForParentDialog
      ShowHuaweiSignInButton ShowMessageBox ShowMessageBoxYesNo ShowMoreGame ShowMoreGameButton
      ShowMoreGameDialog ShowOfferwall ShowPromoteInter TryGetNativeAdInfo UmengEvent
      UpdateMoreGameData getIOSDisplayScaleTimes setGDPRAdsConsent setMaxUserID Start
      SaveTextureToSystemAlbum SaveGifToSystemAlbum SaveLastScreenshotToSystemAlbum]])
    check("QVChannelUtils", QVChannelUtils, [[
      CallAction_RetStr CallAction_RetBool IsAllowStore IsOpenStoreOnNetWorkError IsAllowInfo
      IsAllowLikeUs IsAllowContactUs IsAllowRateUs IsItemSwitchRedeemCode IsAllowReadBtn
      IsAllowForParent IsNotchScreen GetNotchWidth GetLanguageByChannel IsAllowMoreGame
      ACTION_RETURN_STR_IS_ALLOW_STORE ACTION_RETURN_STR_GET_NOTCH_WIDTH
      ACTION_RETURN_STR_IS_ALLOW_MOREGAME]])
    check("QVAdUtils", QVAdUtils, [[
      CallAction_Void ShowChartboost SetAdSwitch ACTION_VOID_SHOW_CHARTBOOST ACTION_VOID_SET_AD_SWITCH
      ChartboostLevel]])
    check("AssetBundleManager", AssetBundleManager.Instance, "Relaunch")
    check("AssetBundleSubGameManager", AssetBundleSubGameManager.Instance, "Relaunch Launch")
    local m = GameDownloaderManager.Instance
    check("GameDownloaderManager", m, [[
      StartDownload StartCheckDownloadSize CancelDownload AbortDownload Reset GetDownloader
      DownloadingCount OnUpdate OnDone OnError]])
    m:CancelDownload("probe")
    check("GameDownloader", m:GetDownloader("probe"), [[
      IsDone IsDownload IsFailed ErrorCode CurrentState CurrentStateCompleteValue
      CurrentStateTotalValue CurrentStateProgress CurrentProgress GamePackName TotalSize]])
    check("SummaryModel", SummaryModel, "Load isLoadFinish Instance")
    check("LocalGameStateInfo", LocalGameStateInfo, "Load Instance")
    local l = LocalGameStateInfo.Instance
    check("LocalGameStateInfo", l, [[
      Save GetGameList GetGameStateInfo GetBannerInfo GetBannerTexture GetAdPicTexture DownloadBanner
      OnBannerDownloadCallback]])
    check("ResourcesManager", ResourcesManager, [[
      LoadPattern GAME_FOLDER SUBGAME_RESOURCES_DIRECTORY MAINGAME_RESOURCES_DIRECTORY]])
    check("SceneResourcesManager", SceneResourcesManager, "LoadSceneAsync MAIN_APP_SCENE_PREFIX LoadPattern")
    for label, host in pairs{LuviaManagerMain = LuviaManagerMain, LuviaManager = LuviaManager} do
      check(label, host, "CustomLoader Instance CurrentGameFolder HasGameStart")
      check(label, host.Instance, "SafeDoString ReloadScript Restart StartHotfix StopHotfix")
    end
    check("LuviaManagerMain", LuviaManagerMain, "containerPathFolder")
    check("LuviaManager", LuviaManager, "RestartGame QuitGame")
    check("Coroutine_Runner", Coroutine_Runner, "YieldAndCallback")
    check("GameManager", GameManager.Instance, [[
      StartGame GetGameStateInfo GetAppResInfo CalcAssetBundleDownloadURLBySubGame SummaryInfo
      localGameStateInfo OnAssetBundleDownloadUpdate onStartGameCallback]])
    check("PromiseOrrin", PromiseOrrin, [[
      ToTexture2D ToGameObject ToGameObjectInstantiate ToTransform ToLuaBehaviour]])
    check("LuaExtensions", LuaExtensions, "ToTextureArray")
    SummaryModel.HandleJson('{"gameconfig": {"Ark": {"version": 1}}}')
    local s = SummaryModel.Instance
    check("SummaryModel", s, [[
      DisabledThisInReview banner gamelist appver forceUpdate disableInReview upurl img_prefix mainapp
      gameconfig hotfixInfo extendResInfo otherinfo infoVersion]])
    check("gameconfig", s.gameconfig, [[
      Add Clear ContainsKey ContainsValue Remove TryGetValue Count Comparer Keys Values]])
    local l = LocalGameStateInfo.Instance
    check("LocalGameStateInfo", l, [[
      mLocalGameStateInfo mLocalBannerInfoDic mLocalMainAppStateInfo MainResourcesManifest
      SugGameResourcesManifest ResAssetBundleInfo]])
    local g = GameStateInfo()
    check("GameStateInfo", g, [[
      GetGameState SetGameState GetIcon DownloadIcon DownloadAdPic gameName gameState isNewGame
      showName version iconInfo adPic OnGameStateChangeCallback OnIconDownloadCallback
      OnAdPicDownloadCallback]])
    check("MainAppStateInfo", MainAppStateInfo(), "minVersion version")
    check("ResourcesManager", ResourcesManager, [[
      SetGameFolderName Load LoadResources LoadPromise LoadByRelativePath LoadByRelativePathPromise
      LoadByRelativePathPromiseAll LoadMainAppResource LoadMainAppResourcePromise
      LoadContainerResource LoadTextFile LoadByteFile RESOURCES_LOCAL_DIRECTORY
      CONTAINER_RESOURCES_DIRECTORY]])
    local b = GameObject("b"):AddComponent(LuaBehaviour)
    check("LuaBehaviour", b, [[
      SetScript GetTable AnimationCallback ApplicationDidEnterBackground
      ApplicationWillEnterForeground luaScript sceneInjections injections scriptEnv returnScriptEnv
      IsNull]])
    check("LuaBehaviourMain", GameObject("m"):AddComponent(LuaBehaviourMain), "Native_Callback SetScript")
  )");
  // The failed reads are joined into one text, so a failing test shows all of them at once, each
  // on its own line with label, name and Lua's message. For example, an unknown `Foo` on
  // `GameManager` would appear as "GameManager.Foo: " and the reason. The doubled backslash leaves
  // the escape for Lua to read; a single one would put a real line break inside a quoted Lua
  // string, which is a syntax error.
  EXPECT_EQ(lua.Text("table.concat(missing, '\\n')"), "");
  // The game's host, made here before any game has started, finds neither of its entry scripts.
  EXPECT_EQ(log.Count("Load lua script error with all paths:"), 2);
  // Each of the two entry scripts, `CommonMain` and `GameMain`, fails twice in the log: once in
  // the loader, counted above, and once as the exception of its `require`, counted here. The
  // container's own entry scripts load and add nothing to either number. The chunk reads
  // `LuviaManager.Instance` more than once, so exactly two also shows that the later reads do not
  // run the entry scripts again.
  EXPECT_EQ(log.Count("xLuvia exception : chunk:1: module"), 2);
}

}  // namespace
}  // namespace playpen
