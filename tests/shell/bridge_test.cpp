/*
 * Checks the bridge between the app and the phone in both directions. Calls from the app arrive at
 * a simulated phone, which records each as an action number and a text, and gives the answers that
 * a test has set. Messages from the phone carry a number, a text and an action, and raise the
 * matching event or reach the callback kept from the last message box. Subscribers made by Note
 * write what they receive into one list, so the order across different events can be checked too.
 */
#include <fmt/format.h>

#include "engine/core/calendar.h"
#include "engine/core/random.h"
#include "engine/device/device.h"
#include "engine/scene/scene.h"
#include "shell/bridge/channel.h"
#include "shell/hooks.h"
#include "shell/qv_application.h"
#include "shell/qv_sound_2d.h"
#include "shell/qv_utils.h"
#include "support/app_test.h"

namespace playpen {
namespace {

using namespace QVUtils;
using engine::AudioListener;
using testing::ElementsAre;
using testing::IsEmpty;

class Bridge : public test::AppTest {
 protected:
  /// A subscriber of any signature that writes its name and arguments into `heard`.
  auto Note(std::string name) {
    // The name is copied into the subscriber, which outlives this call. Each argument is added
    // after a space, so Note("credits") called with 25 writes "credits 25", and a bool is written
    // as true or false.
    return [this, name](const auto&... arguments) {
      heard.push_back(name);
      ((heard.back() += fmt::format(" {}", arguments)), ...);
    };
  }

  std::vector<std::string> heard;
};

// A component whose method can be called by name, to receive notifications.
class Doorbell : public engine::Component {
 public:
  std::vector<std::string> rings;

  static void Describe(engine::ClassBuilder<Doorbell>& type) {
    // Registration under this name is what lets the text "Ring,a,b" find the method.
    type.Method("Ring", [](Doorbell& self, std::string who) { self.rings.push_back(who); });
  }
};

TEST_F(Bridge, ThereIsOneAppObjectAndItOutlivesScenes) {
  const auto first = QVApplication::AppInstance();
  // The second instance reports the error and is destroyed, while the first one survives the
  // change of scene.
  const auto second = Spawn<QVApplication>();
  engine::Scenes::Load(engine::New<engine::SceneAsset>());
  Step();
  EXPECT_FALSE(second);
  EXPECT_EQ(log.Count("There can be only one instance for QVApplication"), 1);
  EXPECT_EQ(engine::GameObject::Find("_KXLibraryOrrin_"), first->gameObject());
  EXPECT_EQ(engine::Device::targetFrameRate(), 60);

  first->onApplicationDidEnterBackground.Add(Note("background"));
  first->onApplicationWillEnterForeground.Add(Note("foreground"));
  // Posted events wait for the next step and are then handled in order: focus lost first, then
  // regained.
  for (bool focused : {false, true}) engine::Device::Post(engine::FocusEvent{focused});
  Step();
  EXPECT_THAT(heard, ElementsAre("background", "foreground"));
}

TEST_F(Bridge, EachCallbackRaisesItsEventAndOthersReachTheKeptCallback) {
  Events& on = events();
  on.OnMoreGameButtonClickedCallback = Note("button");
  on.OnChartboostParentControlCallback = Note("parent");
  on.OnMoreGameDialogClickedCallback = Note("dialog");
  on.OnRateClickedCallback = Note("rate");
  on.OnOfferwallCallback = Note("credits");
  on.OnHuaWeiGiftCodeSuccessed = Note("gift");
  on.OnInterstitialStart = Note("start");
  on.OnInterstitialStop = Note("stop");
  on.OnInterstitialFail = Note("fail");
  on.OnAdsClick = Note("click");
  on.OnShowGDPRDialog = Note("consent");
  on.OnFeedListShow = Note("feed on");
  on.OnFeedListHide = Note("feed off");
  on.OnBannerShow = Note("banner on");
  on.OnBannerHide = Note("banner off");
  on.OnShareResultCallback = Note("shared");
  on.OnRequestCameraPermissionCallback = Note("camera");
  QVApplication::AppInstance()->onMoreGameEventCallback = [&](auto event) {
    Note("more")(static_cast<int>(event));
  };
  // Leaves a callback behind for messages whose action has no event of its own.
  ShowMessageBoxYesNo("title", "message", 3, Note("kept"));

  // A message is number, text and action, parted by #$#. In "25#$##$#91" the number is 25, the
  // text is empty, and action 91 raises the offerwall event with 25. An absent or unclaimed action
  // goes to the kept callback, as in the two "kept" rows. With two or four fields nothing is
  // raised, nor for 144, nor for 56 when its text has no comma.
  const std::pair<std::string, std::string> cases[] = {{"0#$##$#68", "more 0"},
                                                       {"0#$##$#69", "more 1"},
                                                       {"0#$##$#70", "more 2"},
                                                       {"0#$##$#74", "button"},
                                                       {"0#$##$#81", "parent"},
                                                       {"0#$##$#84", "dialog"},
                                                       {"5#$#abc#$#87", "rate"},
                                                       {"25#$##$#91", "credits 25"},
                                                       {"#$##$#109", "gift"},
                                                       {"0#$#a#$#119", "start"},
                                                       {"0#$#b#$#120", "stop"},
                                                       {"0#$#c#$#121", "fail"},
                                                       {"0#$#7|top#$#122", "click 7"},
                                                       {"0#$#8#$#122", "click 8"},
                                                       {"0#$##$#131", "consent"},
                                                       {"0#$##$#141", "feed on"},
                                                       {"0#$##$#142", "feed off"},
                                                       {"0#$##$#144", ""},
                                                       {"0#$##$#153", "banner on"},
                                                       {"0#$##$#154", "banner off"},
                                                       {"1#$#ok#$#999", "shared true ok"},
                                                       {"2#$#no#$#999", "shared false no"},
                                                       {"0#$#Y#$#6002", "camera true"},
                                                       {"0#$#y#$#6002", "camera false"},
                                                       {"3#$#Y#$#", "kept 3 Y"},
                                                       {"-4#$#N#$#3", "kept -4 N"},
                                                       {"3#$#Y", ""},
                                                       {"3#$#Y#$#3#$#", ""},
                                                       {"0#$#no comma#$#56", ""}};
  for (const auto& [message, expected] : cases) {
    Native_Callback(message);
    // The list is emptied for each message, and the plus sign would show up if one message raised
    // two events.
    EXPECT_EQ(fmt::format("{}", fmt::join(std::exchange(heard, {}), "+")), expected) << message;
  }
  // The start set "a" and the stop "b"; the failure with "c" left it alone.
  EXPECT_EQ(on.interstitialSource, "b");
  // The text "7|top" set the source, and the later "8", which names none, did not clear it.
  EXPECT_EQ(on.adClickSource, "top");

  on.OnRateClickedCallback = nullptr;
  // An event without a subscriber is dropped; it does not fall through to the callback, which is
  // still kept at this point.
  Native_Callback("0#$##$#87");
  ShowMessageBox("drops the kept callback");
  Native_Callback("3#$#Y#$#3");
  EXPECT_THAT(heard, IsEmpty());
}

TEST_F(Bridge, AMalformedNumberIsAnErrorAndDispatchesNothing) {
  // Action 16 quits the app, but the number is read first, so the bad one stops the message before
  // that.
  EXPECT_THROW(Native_Callback("x#$##$#16"), engine::Error);
  EXPECT_FALSE(runtime().quitRequested());
  // Without a subscriber the text is not parsed, so nothing is logged. With one, the same text is
  // an error in the log; coming through the phone, it is not thrown at the caller.
  phone().CallBack(0, "seven|side", 122);
  EXPECT_THAT(log.TakeErrors(), IsEmpty());
  events().OnAdsClick = Note("click");
  phone().CallBack(0, "seven|side", 122);
  EXPECT_TRUE(log.Has("\"seven\""));
  EXPECT_THAT(heard, IsEmpty());
  phone().CallBack(0, "", 16);
  EXPECT_TRUE(runtime().quitRequested());
}

TEST_F(Bridge, ANotificationReachesEveryActiveObject) {
  const auto root = Spawn<Doorbell>();
  const auto child = Spawn<Doorbell>(root->transform());
  const auto asleep = Spawn<Doorbell>();
  asleep->gameObject()->SetActive(false);
  // Objects kept across scenes must be reached as well, and their children with them.
  engine::KeepAcrossScenes(root);
  // Only the first comma parts the method from its argument, so Ring receives "a,b".
  phone().CallBack(0, "Ring,a,b", 56);
  phone().CallBack(0, "Ring,", 56);
  EXPECT_THAT(root->rings, ElementsAre("a,b", ""));
  EXPECT_EQ(child->rings, root->rings);
  EXPECT_THAT(asleep->rings, IsEmpty());
}

TEST_F(Bridge, AdsSilenceTheAppAndGiveTheSoundBackUnlessItIsMuted) {
  // Each pair is an action that silences the app and the one that ends the silence.
  for (const auto& [off, back] : {std::pair{54, 55}, {94, 95}, {119, 120}}) {
    for (bool muted : {false, true}) {
      QVSound2D::SetMute(muted);
      phone().CallBack(0, "", off);
      EXPECT_EQ(AudioListener::volume(), 0) << off;
      phone().CallBack(0, "", back);
      // The end of an advert restores the user's own setting, so a muted app stays at 0.
      EXPECT_EQ(AudioListener::volume(), muted ? 0 : 1) << back;
    }
  }
}

TEST_F(Bridge, AWatchedVideoUnlocksItsKey) {
  phone().PlayAlong();
  events().OnGetFreeRewardVideoStart = Note("start");
  events().OnGetFreeRewardVideoCallback = [&](std::string key, int tag) {
    // Asks from inside the callback, so the "true" in the list proves that the key is unlocked
    // before the reward is announced.
    Note("reward")(key, tag, IsGetFreeUnlocked(key));
  };
  events().OnGetFreeRewardVideoClose = Note("close");
  ASSERT_TRUE(IsGetFreeRewardVideoReady("hat"));
  PlayGetFreeRewardVideo("hat", true);
  Step();
  // The video has only begun after one step; the reward comes while the next second passes.
  EXPECT_FALSE(IsGetFreeUnlocked("hat"));
  Advance(1);
  EXPECT_THAT(heard, ElementsAre("start hat 0", "reward hat 1 true", "close hat 1"));

  // The second argument decides whether the key is locked again at once: false leaves the earlier
  // unlock in place, true takes it back until the video is watched.
  PlayGetFreeRewardVideo("hat", false);
  EXPECT_TRUE(IsGetFreeUnlocked("hat"));
  PlayGetFreeRewardVideo("hat", true);
  EXPECT_FALSE(IsGetFreeUnlocked("hat"));
}

TEST_F(Bridge, WrappersSendTheirActionAndText) {
  // Each row pairs a call with the action number and text it must send. The lambdas capture
  // nothing, so they convert to plain function pointers. Flags are sent as 1 or 0, fractions with
  // two decimals (2.126 becomes 2.13), and a score of 5000000000, too big for 32 bits, arrives
  // whole.
  const std::pair<void (*)(), const char*> cases[] = {
      {[] { OpenURL(" http://a \n", true); }, "1 http://a|||1"},
      {[] { OpenURL(" http://a", false); }, "1 http://a"},
      {[] { SendEMail("to", "subject", "body", ""); }, "2 to|subject|body|"},
      {[] { ShowMessageBox("title", "text"); }, "7 title|text"},
      {[] { SharePhoto("file", "text", "id"); }, "8 id|file|text"},
      {[] { ShowAds("ad", ADSIZE_BANNER, ADPOS_X_CENTER, ADPOS_Y_TOP); }, "12 1,-2,-1,0,0,ad,0,0"},
      {[] { ShowMoreGameButton(1, 2, 3, 4, "app", "url", MOREGAME_TEXT_COLOR_BLACK, true); },
       "19 1,2,3,4,2,app,url,1"},
      {[] { UpdateMoreGameData("app"); }, "21 ,0,app"},
      {[] { FirstTimeRating("t", "m", "u"); }, "22 t,m,u,0"},
      {[] { PromptForRating("t", "m", "u", true); }, "23 t,m,u,1"},
      {[] { ShowMoreGameDialog("app", "url"); }, "25 app,url"},
      {[] { ShowAwardDialog("app", "url"); }, "29 app|url"},
      {[] { ShowARCamera(1, "top", true, false, false, true, nullptr, true, "x"); }, "30 top|1|0|0|1|1|x"},
      {[] { ShowChartboost(ChartboostLocation::LevelComplete); }, "31 3"},
      {[] { UmengEvent("event", {}); }, "43 event"},
      {[] {
         // The values follow the event's name after commas; in the row above, an empty list adds
         // no comma.
         UmengEvent("event", {"a", "b"});
       },
       "43 event,a,b"},
      {[] { GameCenterSubmitScore(5'000'000'000, "best"); }, "61 5000000000,best"},
      {[] { GameCenterSubmitAchievement(12.5f, "all"); }, "62 12.50,all"},
      {[] { RateDoRating("url"); }, "88 ,,url"},
      {[] { ShowFeedList(0.5f, 1, 2.126f, 3); }, "139 0.50|||1.00|||2.13|||3.00"},
      {[] { QVAdUtils::ShowChartboost(QVAdUtils::ChartboostLevel::LEVEL_RESUME); }, "2000 2"},
      {[] { RequestCameraPermission(); }, "6001 android.permission.CAMERA"}};
  for (const auto& [call, expected] : cases) {
    call();
    // Emptying the list each time makes this demand exactly one message per call.
    EXPECT_THAT(std::exchange(phone().received, {}), ElementsAre(expected));
  }
  EXPECT_TRUE(log.Has("android_callaction_void: 88, param:,,url"));
}

TEST_F(Bridge, ReadsTheAnswers) {
  // The answers are keyed by action number. Null, text and plain numbers are all accepted as
  // values.
  phone().ReadAnswers(
      R"json({"64": null, "118": "Y", "79": null, "102": "(728,90)", "105": "", "112": "vendor",
                              "126": "", "151": -1})json",
      "answers");
  EXPECT_FALSE(IsNetworkAvailable());
  EXPECT_FALSE(IsInterstitialReady());
  EXPECT_FALSE(IsMoreGameEnabled());
  EXPECT_EQ(GetAdsRealSize(ADSIZE_IAB_LEADERBOARD), engine::Vector2(728, 90));
  EXPECT_EQ(GetDeviceUID(), "vendor");
  EXPECT_EQ(IsInReviewStatus(), ReviewStatus::Uninitialized);
  EXPECT_EQ(GetChannelName(), "unknown");

  phone().ReadAnswers(R"({"126": "LATE", "151": null})", "answers");
  // The channel's name is asked for once and then kept, so the later answer "LATE" changes
  // nothing. The review status is asked for anew: -1 read as uninitialized, and null now reads as
  // not in review.
  EXPECT_EQ(GetChannelName(), "unknown");
  EXPECT_EQ(IsInReviewStatus(), ReviewStatus::NotInReview);
  phone().SetAnswer(151, "soon");
  EXPECT_THROW(IsInReviewStatus(), engine::Error);
  for (const auto& [answer, enabled] : {std::pair{"0", false}, {"1", true}, {"", true}}) {
    phone().SetAnswer(_ACTION_RETSTR_GET_MOREGAME_ENABLED, answer);
    EXPECT_EQ(IsMoreGameEnabled(), enabled) << answer;
  }
}

TEST_F(Bridge, TheFirstRunLastsUntilTheSecondStart) {
  QVUtils::Start();
  EXPECT_TRUE(IsFirstRunAfterInstall());
  EXPECT_TRUE(IsUseNewAndroidAdRule());
  EXPECT_THAT(phone().received, ElementsAre("136 2"));
  Restart();
  // A restart alone does not end the first run; only the next call of Start does. What Start notes
  // down therefore has to outlast the run.
  EXPECT_TRUE(IsFirstRunAfterInstall());
  QVUtils::Start();
  EXPECT_FALSE(IsFirstRunAfterInstall());
}

TEST_F(Bridge, ARefusedClickDoesNotProlongTheThrottle) {
  // With game time stopped, the throttle can only work if it measures unscaled time.
  engine::Time::SetTimeScale(0);
  EXPECT_TRUE(CanClick("a", 1));
  Advance(0.7);
  EXPECT_FALSE(CanClick("a", 1));
  EXPECT_TRUE(CanClick(1));
  Advance(0.4);
  // This is 1.1 s after the accepted click. Had the refused one at 0.7 s counted, only 0.4 s would
  // have passed and this click would be refused too.
  EXPECT_TRUE(CanClick("a", 1));
}

TEST_F(Bridge, ThePlayButtonShowsOneInterstitialARunButNeverOnTheFirstPress) {
  // The pauses put the presses at 0, 1, 4 and 8 s, and the counts are running totals. The press at
  // 1 s still shows nothing, the one at 4 s shows the interstitial, and the one at 8 s adds none.
  for (const auto& [pause, shown] : {std::pair{0, 0}, {1, 0}, {3, 1}, {4, 1}}) {
    Advance(pause);
    ShowChartboostOnPlayButton();
    EXPECT_EQ(std::ssize(phone().TextsOf(31)), shown);
  }
  Restart();
  // The first press of a later run does show one, so the exception for the first press is not
  // renewed by a restart.
  ShowChartboostOnPlayButton();
  EXPECT_THAT(phone().TextsOf(31), ElementsAre("1"));
}

TEST_F(Bridge, RemindersFallInTheDaytime) {
  // From 22:30, 24 hours lead to 22:30 the next day. From 23:30 or 5:00 they would end at night,
  // so 22.5 and 17 hours lead to 22:00 instead. The next three fall at 12:00, two days apart, and
  // the last three at 18:00, also two days apart.
  const std::pair<engine::DateTime, std::vector<float>> hoursUntilDue[] = {
      {{2024, 2, 28, 22, 30}, {24, 37.5, 85.5, 133.5, 67.5, 115.5, 163.5}},
      {{2024, 12, 31, 23, 30}, {22.5, 36.5, 84.5, 132.5, 66.5, 114.5, 162.5}},
      {{2024, 3, 1, 5, 0}, {17, 31, 79, 127, 61, 109, 157}}};
  // A fixed random value makes the result repeatable. Of the two texts in "x|||a", the second is
  // then the one sent.
  engine::Random::SetSource([] { return 0.9; });
  for (const auto& [now, hours] : hoursUntilDue) {
    engine::Calendar::Set(now);
    AddCommonLocalNotifications("x|||a", "b", "c");
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < hours.size(); ++i) {
      // The letter at position i is the reminder's text: one a, three b and three c, in the order
      // of the hours above. The hours are sent as seconds, so 24 becomes 86400.
      expected.push_back(fmt::format("50 {}|{}|0|notifi.mp3", "abbbccc"[i], hours[i] * 3600));
    }
    EXPECT_EQ(std::exchange(phone().received, {}), expected);
  }
}

TEST_F(Bridge, ChannelSwitchesAreAskedEveryTime) {
  using namespace QVChannelUtils;
  const std::pair<int, bool (*)()> switches[] = {{1000, IsAllowStore},
                                                 {1001, IsOpenStoreOnNetWorkError},
                                                 {1101, IsAllowInfo},
                                                 {1102, IsAllowLikeUs},
                                                 {1103, IsAllowContactUs},
                                                 {1104, IsAllowRateUs},
                                                 {1105, IsItemSwitchRedeemCode},
                                                 {1106, IsAllowReadBtn},
                                                 {1108, IsAllowForParent},
                                                 {1501, IsNotchScreen}};
  for (const auto& [action, isOn] : switches) {
    EXPECT_FALSE(isOn()) << action;
    phone().SetAnswer(action, "Y");
    // The changed answer counts at once, without a restart, so a switch must not be remembered.
    EXPECT_TRUE(isOn()) << action;
  }
  phone().SetAnswer(1502, "12");
  EXPECT_EQ(GetNotchWidth(), 12);
  phone().SetAnswer(1502, "");
  EXPECT_EQ(GetNotchWidth(), 0);

  phone().SetAnswer(1107, "Y");
  // The phone's "Y" is not enough by itself; the app's hook can still refuse.
  shellHooks().IsMoreGameEnabled = [] { return false; };
  EXPECT_FALSE(IsAllowMoreGame());
  shellHooks().IsMoreGameEnabled = [] { return true; };
  EXPECT_TRUE(IsAllowMoreGame());

  using enum engine::SystemLanguage;
  engine::Device::SetSystemLanguage(ChineseTraditional);
  EXPECT_EQ(GetLanguageByChannel(), Chinese);
  // The channel's answer goes before the device's language, which is still Chinese here.
  phone().SetAnswer(1402, "english");
  EXPECT_EQ(GetLanguageByChannel(), English);
}

TEST_F(Bridge, TheDesktopPhoneCallsBackAsAPhoneWould) {
  phone().PlayAlong();
  events().OnBannerShow = Note("banner on");
  events().OnBannerHide = Note("banner off");
  events().OnInterstitialStart = Note("start");
  events().OnInterstitialStop = Note("stop");
  events().OnRequestCameraPermissionCallback = Note("camera");
  phone().SetAnswer(6001, "N");
  // No banner is up yet, so this raises no "banner off"; the list below holds just the one from
  // the second call.
  HideAds();
  ShowAds("ad", ADSIZE_BANNER, 0, 0);
  EXPECT_TRUE(IsAdsVisible());
  HideAds();
  ShowAdsFullScreen();
  ShowMessageBoxYesNo("Sure?", 9, Note("kept"));
  RequestCameraPermission();
  // No callback arrives inside the call that causes it; they all wait until time passes. The
  // interstitial's stop comes last because the advert is still running while the box and the
  // permission are answered.
  EXPECT_THAT(heard, IsEmpty());
  Advance(1);
  EXPECT_THAT(heard, ElementsAre("banner on", "banner off", "start", "kept 9 Y", "camera false", "stop"));

  // With this answer the phone declines to quit, so the request must not be carried out.
  phone().SetAnswer(16, "N");
  CallAction_Void(16);
  Step();
  EXPECT_FALSE(runtime().quitRequested());
  // A name that climbs out of the album with ".." yields the album folder itself.
  EXPECT_EQ(CallAction_Retstr(5, "../../out"), folder / "data/files/Album");
  // An array, broken JSON and a key that is not an action number are all refused.
  for (const char* bad : {"[]", "{", R"({"one": "Y"})"})
    EXPECT_ANY_THROW(phone().ReadAnswers(bad, "answers")) << bad;
}

}  // namespace
}  // namespace playpen
