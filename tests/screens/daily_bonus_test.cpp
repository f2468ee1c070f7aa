/*
 * Plays the daily bonus with taps, reward videos and restarts, and checks what it hands out. Open
 * shows the panel and records its claims, closings and loot through callbacks. Five day cells come
 * first and boxes after them. Progress lives in the preferences under bonus_key and
 * bonus_claim_date, so a test sets the last claimed day before Open and moves today on before a
 * further claim. The panel takes no taps while its mask shows, which is why tests wait for the
 * mask between steps.
 */
#include "screens/bonus/daily_bonus.h"

#include <fmt/core.h>

#include "engine/core/time.h"
#include "engine/io/preferences.h"
#include "engine/render/graphics.h"
#include "screen_test.h"
#include "shell/bridge/reward_video.h"
#include "support/pixels.h"

namespace {

using namespace playpen;
using namespace playpen::DailyBonus;
using testing::ElementsAre;
using testing::Pair;

// The second number of a claim: which kind of gift it was, and whether a tap or a video won it.
constexpr int kDay = 0;
constexpr int kDayMore = 1;
constexpr int kBox = 2;
constexpr int kBoxMore = 3;

class Bonus : public test::ScreenTest {
 protected:
  /// Opens the panel, when a claim is due, and waits until it takes taps.
  bool Open(const std::vector<int>& coins = {30, 0}, size_t pictures = 5) {
    std::vector<Ref<Texture>> gifts;
    for (const char* name : {"star", "balloons", "coins", "coin_bag", "chest"}) {
      if (gifts.size() < pictures) gifts.push_back(Picture(std::string("Items/") + name));
    }
    // The box gets the first two pictures at most: 5 pictures give it two, 1 gives it one and 0
    // none.
    const std::vector<Ref<Texture>> boxGifts(gifts.begin(), gifts.begin() + std::min<size_t>(pictures, 2));
    panel = DailyBonusManager::Show(
        gifts, boxGifts, coins, "Popup", nullptr,
        [this](int index, int from) {
          claims.push_back({index, from});
        },
        landscape, [this] { ++closings; }, nullptr);
    // Show returns null when no claim is due, and panel stays null, so callers must not go on to
    // use it.
    if (!panel) return false;
    panel->DoGiftToLoot = [this](const Ref<Graphic>& gift) {
      // A gift without a picture leaves loot empty, and each call replaces the name before it.
      loot = gift->mainTexture() ? gift->mainTexture()->name() : "";
    };
    Step();
    AwaitMask();
    Step(2);
    return true;
  }

  void AwaitMask() {
    // A failed ASSERT leaves only this helper. The caller carries on, with the failure recorded.
    ASSERT_TRUE(StepUntil([this] { return !IsShown(panel->panelMask); }, 6));
  }
  void AwaitEnd() {
    ASSERT_TRUE(StepUntil([this] { return !panel; }, 6));
  }

  void WatchVideo(const Ref<Image>& button, bool rewarded) {
    Touch(button);
    // The mask has to be up while the video runs, so that no other tap gets through. It is checked
    // before EndVideo, which delivers the outcome.
    EXPECT_TRUE(IsShown(panel->panelMask));
    EndVideo(rewarded);
  }

  // The index counts from 0: after 1 the cell days[2] is next, and after 4 the days are used up
  // and the box comes.
  static void SetLastClaimedDay(int index) { engine::Preferences::SetInt("bonus_key", index); }

  Ref<DailyBonusMainScript> panel;
  std::vector<std::pair<int, int>> claims;
  int closings = 0;
  std::string loot;
};

TEST_F(Bonus, GivesOneGiftOnEachOfSevenDays) {
  for (int day = 0; day < 7; ++day) {
    SCOPED_TRACE(day);
    ASSERT_TRUE(Open());
    if (day < 5) {
      for (int cell = 0; cell < 5; ++cell) EXPECT_EQ(IsShown(panel->days[cell]->mask), cell < day);
      // The wrong cell is tapped first: tomorrow's, or on the last day cell 0, which is already
      // claimed. The claims at the end show that it gave nothing.
      Touch(panel->days[(day + 1) % 5]);
      Touch(panel->days[day]);
    } else {
      // Three taps on the box must still make one claim.
      for (int tap = 0; tap < 3; ++tap) Touch(panel->boxAnim);
      Advance(2);
    }
    if (day != 4) {  // The last day closes by itself.
      AwaitMask();
      Touch(day < 5 ? panel->thanksBtn : panel->boxThanksBtn);
    }
    AwaitEnd();

    // A second start on the same day must find the claim already made.
    Restart();
    EXPECT_FALSE(Open());
    EXPECT_TRUE(log.Has("daily gift NOT ready for claim !"));
    today = today.AddDays(day == 2 ? 10 : 1);  // Missed days lose nothing.
    Restart();
  }
  EXPECT_THAT(claims, ElementsAre(Pair(0, kDay), Pair(1, kDay), Pair(2, kDay), Pair(3, kDay), Pair(4, kDay),
                                  Pair(0, kBox), Pair(0, kBox)));
  EXPECT_EQ(closings, 7);
  // Claiming boxes leaves the index at the last day cell.
  EXPECT_EQ(engine::Preferences::GetInt("bonus_key"), 4);
  // The gaps of 1, 1, 10, 1, 1 and 1 days put the last claim 15 days after the first. The month is
  // stored without a leading zero.
  EXPECT_EQ(engine::Preferences::GetString("bonus_claim_date"), "2024-3-22");
  EXPECT_FALSE(Open({})) << "without box gifts the bonus is over";
}

TEST_F(Bonus, VideosWinFurtherDaysUntilTheLast) {
  SetLastClaimedDay(1);
  Open();
  std::vector<std::string> videos;
  panel->OnVideoPlayedCallback = [&](int from, int index, bool unlocked) {
    videos.push_back(fmt::format("{} {} {}", from, index, unlocked));
  };
  Touch(panel->days[2]);
  test::SaveScreenshot("bonus_flight");
  AwaitMask();
  WatchVideo(panel->getMoreBtn, false);
  EXPECT_FALSE(IsShown(panel->panelMask));

  // A video that another part of the app has asked for must not be taken for one of the panel's
  // own.
  QVUtils::PlayGetFreeRewardVideo("elsewhere", true);
  EndVideo(true);
  EXPECT_FALSE(IsShown(panel->panelMask));

  WatchVideo(panel->getMoreBtn, true);
  AwaitMask();
  EXPECT_THAT(panel->giftRoot->children(), ElementsAre(panel->days[3]->item->transform()));
  WatchVideo(panel->getMoreBtn, true);
  Advance(2.2);
  test::SaveScreenshot("bonus_closing");
  EndVideo(true);  // There is no sixth day.
  AwaitEnd();
  EXPECT_THAT(claims, ElementsAre(Pair(2, kDay), Pair(3, kDayMore), Pair(4, kDayMore)));
  // Each entry is the source, the index and whether the reward was earned. The index is the day
  // claimed last: 2 for the refused video and again for the next, then 3, then 4. The video from
  // elsewhere is reported as well but adds no claim.
  EXPECT_THAT(videos, ElementsAre("1 2 false", "3 0 true", "1 2 true", "1 3 true", "1 4 true"));
  EXPECT_EQ(loot, "chest");
  EXPECT_EQ(closings, 1);
}

TEST_F(Bonus, VideosWinFurtherBoxesWhoseGiftsComeInTurn) {
  SetLastClaimedDay(4);
  Open();
  const auto shownGift = [this] {
    Advance(3);
    return panel->giftItem->texture()->name() +
           (IsShown(panel->boxCoinText) ? panel->boxCoinText->text() : "");
  };
  Touch(panel->boxAnim);
  test::SaveScreenshot("bonus_opening");
  // The coins are {30, 0}: the first box shows its 30, and the second shows no coin text for its
  // 0. With two pictures, the third box starts again with the first.
  EXPECT_EQ(shownGift(), "star+ 30");
  WatchVideo(panel->boxGetMoreBtn, true);
  Advance(0.3);
  test::SaveScreenshot("bonus_again");
  EXPECT_EQ(shownGift(), "balloons");
  WatchVideo(panel->boxGetMoreBtn, true);
  EXPECT_EQ(shownGift(), "star+ 30");

  SetVideoReady(false);
  Touch(panel->boxGetMoreBtn);
  EXPECT_EQ(panel->boxBtnText->text(), "Connecting...");
  // Several taps on the ways out must still close the panel only once.
  for (const Ref<Graphic>& way :
       {panel->boxCloseBtn, panel->boxCloseBtn, Ref<Graphic>(panel->boxThanksBtn)}) {
    test::Tap(CenterOf(way));
  }
  AwaitEnd();
  // The index goes on counting although the pictures repeat: box 2 shows picture 0 again.
  EXPECT_THAT(claims, ElementsAre(Pair(0, kBox), Pair(1, kBoxMore), Pair(2, kBoxMore)));
  EXPECT_EQ(closings, 1);
}

TEST_F(Bonus, GetsByWithTooFewPicturesAndCoins) {
  SetLastClaimedDay(1);
  Open({}, 1);
  Touch(panel->days[2]);
  AwaitMask();
  // With a single picture there is none for this day, so its item is not drawn, yet the claim goes
  // through.
  EXPECT_TRUE(panel->days[2]->item->culled());
  WatchVideo(panel->getMoreBtn, true);
  AwaitMask();
  Advance(0.5);
  Touch(panel->closeBtn);
  AwaitEnd();
  EXPECT_THAT(claims, ElementsAre(Pair(2, kDay)));

  for (const size_t pictures : {0, 2}) {
    // The round before has used up its day. Without a new one, Open would leave panel null.
    today = today.AddDays(1);
    Restart();
    SetLastClaimedDay(4);
    Open({5}, pictures);
    Touch(panel->boxAnim);
    WatchVideo(panel->boxGetMoreBtn, true);
    AwaitMask();
    // Without pictures, the second box still shows coins. With two it shows its picture, and the
    // list of one coin amount has nothing for it.
    EXPECT_EQ(panel->giftItem->culled(), pictures == 0);
    EXPECT_EQ(IsShown(panel->boxCoinText), pictures == 0);
  }
}

TEST_F(Bonus, AFailingHandlerDoesNotTrapThePlayer) {
  Open();
  // The error is thrown in the middle of a claim. It has to end up in the log, and the mask must
  // still go away, or no tap would get through again.
  panel->OnSaveGiftClaimed = [](int, int) { throw engine::Error("no purse"); };
  Touch(panel->days[0]);
  AwaitMask();
  EXPECT_TRUE(log.Has("no purse"));
}

TEST_F(Bonus, TheFingerBlinksWhileItsConditionHolds) {
  const auto finger = Spawn<FingerHintScript>(canvas->transform());
  finger->graphic = Spawn<engine::CanvasSkeleton>(finger->transform());
  bool allowed = true;
  std::vector<bool> hints;
  finger->SetFingerClickTarget(
      camera->transform(), {1, 2, 10}, [&](bool shown) { hints.push_back(shown); }, [&] { return allowed; });
  // The target is given relative to the camera, so 10 in front of it comes out at a depth of 0.
  EXPECT_THAT(finger->transform()->position(), test::Near(Vector3(1, 2, 0)));
  Advance(1.6);
  EXPECT_TRUE(finger->graphic->enabled());
  Advance(0.2);
  EXPECT_FALSE(finger->graphic->enabled());
  allowed = false;
  Advance(3);
  allowed = true;
  Advance(4.7);
  finger->HideFinger();
  EXPECT_FALSE(finger->graphic->enabled());
  Advance(4.7);
  // The second true needs the condition to hold again. After HideFinger the same wait of 4.7
  // brings no further hint.
  EXPECT_THAT(hints, ElementsAre(true, false, true, false));
}

/// The screen's pixels under a caption, as they are drawn now.
std::vector<engine::Color32> PixelsUnder(const Ref<Text>& caption) {
  const auto corners = engine::RectTransform::Of(caption->gameObject())->GetWorldCorners();
  const Ref<engine::Camera> camera = caption->canvas()->eventCamera();
  const Vector3 from = camera->WorldToScreenPoint(corners[0]);
  const Vector3 to = camera->WorldToScreenPoint(corners[2]);
  // Rounding outward takes in pixels that are covered in part: 10.3 to 20.2 becomes 10 to 21. What
  // lies off the screen is cut away before the read.
  const Rect area = Rect::FromCorners(glm::floor(Vector2(from)), glm::ceil(Vector2(to)))
                        .Intersection(engine::Graphics::AreaOf(nullptr));
  return engine::Graphics::Read(nullptr, area).pixels;
}

TEST_F(Bonus, TheFingerCoversNoCaption) {
  constexpr int kMoments = 6;  // Across the finger's tap, which moves the hand.
  for (const bool wide : {true, false}) {
    for (int day = 0; day < 5; ++day) {
      SCOPED_TRACE(fmt::format("{}, day {}", wide ? "landscape" : "portrait", day + 1));
      landscape = wide;
      // For the first day this stores -1, which means that nothing is claimed yet.
      SetLastClaimedDay(day - 1);
      Restart();
      ASSERT_TRUE(Open());
      const Ref<engine::Graphic> finger = panel->fingerHint->graphic;
      for (int moment = 0; moment < kMoments; ++moment) {
        Advance(0.14);
        // Time stands still between the two pictures, so the finger is all that differs.
        engine::Time::SetTimeScale(0);
        finger->SetEnabled(false);
        // The pixels are those of the last frame drawn, so each switch of the finger needs a frame
        // before they are read.
        Step();
        std::vector<std::vector<engine::Color32>> bare;
        for (const auto& cell : panel->days) bare.push_back(PixelsUnder(cell->nameOfDay));
        finger->SetEnabled(true);
        Step();
        for (int cell = 0; cell < std::ssize(panel->days); ++cell) {
          EXPECT_TRUE(PixelsUnder(panel->days[cell]->nameOfDay) == bare[cell])
              << "the finger is over the caption of day " << cell + 1;
        }
        // Time has to run again, or the next Advance would not move the hand.
        engine::Time::SetTimeScale(1);
      }
      test::SaveScreenshot(fmt::format("finger_{}_day{}", wide ? "wide" : "tall", day + 1));
    }
  }
}

TEST_F(Bonus, EveryVoiceExistsInBothLanguages) {
  for (const bool inChinese : {false, true}) {
    chinese = inChinese;
    Restart();
    // A group may give a different name on each call, so it is asked repeatedly. Twelve draws make
    // it likely, not certain, that each name comes up.
    for (int draw = 0; draw < 12; ++draw) {
      for (const char* group : {C::AUDIO_COME_TOMORROW, C::AUDIO_CHEERS_GIFT, C::AUDIO_CHEERS_BOX}) {
        const std::string name = C::GetSoundName(group);
        EXPECT_TRUE(name.starts_with(chinese ? "Chinese/" : "English/"));
        EXPECT_TRUE(engine::Resources::Load<engine::AudioClip>("Sounds/" + name)) << name;
      }
    }
  }
}

}  // namespace
