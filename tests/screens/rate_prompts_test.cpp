/*
 * Runs the same tests on the canvas prompt and on the widget one, chosen by the parameter. A test
 * opens the prompt, taps it at fixed screen points, and moves the calendar to pretend that time
 * was spent in the store. What counts is the number of rewards, what the phone was told, and
 * whether the prompt still exists.
 */
#include "screens/rate_prompts.h"

#include "engine/io/preferences.h"
#include "screen_test.h"

namespace {

using namespace playpen;
using namespace playpen::QVUtils;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// The parameter says whether the prompt is the one for widgets.
class Rating : public test::ScreenTest, public testing::WithParamInterface<bool> {
 protected:
  static constexpr Vector2 kMiddle{681, 384};
  static constexpr Vector2 kCloseButton = kMiddle + Vector2(180, 50);

  void Open() {
    const auto parent = GetParam() ? InstantiateResource("Prefabs/UIRoot")->transform() : canvas->transform();
    prompt = InstantiateResource(GetParam() ? "Screens/WidgetRatePrompt" : "Screens/RatePrompt", parent)
                 ->GetComponent<RatePrompt>();
    prompt->url = "store.url";
    prompt->OnFinishRate = [this] { ++rewards; };
    Advance(0.5);
  }

  void ComeBackAfter(double seconds) {
    // The clock moves before the app is left, so the seconds count from the last tap and not from
    // the leaving.
    engine::Calendar::Set(engine::Calendar::Now().AddSeconds(seconds));
    LeaveAndComeBack();
  }

  Ref<RatePrompt> prompt;
  int rewards = 0;
};

TEST_P(Rating, RewardsOnceForALongEnoughVisitToTheStore) {
  Open();
  ComeBackAfter(60);
  test::Tap(kMiddle);
  EXPECT_THAT(phone().TextsOf(ACTION_VOID_OPENURL), ElementsAre("store.url"));
  ComeBackAfter(2);
  EXPECT_EQ(rewards, 0);

  ComeBackAfter(10);
  if (GetParam()) {  // This one needs a new tap.
    EXPECT_EQ(rewards, 0);
    Advance(1);
    test::Tap(kMiddle);
    ComeBackAfter(10);
  }
  ComeBackAfter(10);
  EXPECT_EQ(rewards, 1);
  // After the reward the widget prompt is gone, while the canvas one stays.
  EXPECT_EQ(!prompt, GetParam());

  Restart();
  Open();
  EXPECT_FALSE(prompt);
}

TEST_P(Rating, NeedsTheNetworkAndCanBeClosedAfterTheCountdown) {
  phone().SetAnswer(_ACTION_RETSTR_CHECK_NETWORK_AVAILABLE, "N");
  Open();
  test::Tap(kMiddle);
  EXPECT_THAT(phone().TextsOf(ACTION_VOID_CALLBACK_DIALOG_OK), ElementsAre(HasSubstr("network")));
  EXPECT_THAT(phone().TextsOf(ACTION_VOID_OPENURL), IsEmpty());
  // A stored time that cannot be read must not earn a reward, however long the visit.
  engine::Preferences::SetString(RatePrompt::RATE_TIME_KEY, "yesterday");
  ComeBackAfter(60);
  EXPECT_EQ(rewards, 0);

  for (const bool countdownIsOver : {false, true}) {
    Advance(1.5);
    test::Tap(kCloseButton);
    Advance(0.6);
    EXPECT_EQ(!prompt, countdownIsOver);
  }
}

TEST_P(Rating, ShowsOnlyWhenThePhoneSaysSo) {
  // Broken, empty or refusing answers all have to make the prompt remove itself during Open.
  for (const char* answer : {"", "{", "[]", "{}", R"({"ifButtShow": false})"}) {
    phone().SetAnswer(_ACTION_GET_PRAISE_REWARD_PARAMS, answer);
    Open();
    EXPECT_FALSE(prompt) << answer;
  }
}

INSTANTIATE_TEST_SUITE_P(CanvasAndWidgets, Rating, testing::Bool());

}  // namespace
