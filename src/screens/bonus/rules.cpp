/*
 * Keeps the claim state in two preferences, the last claimed day and the date of the last claim,
 * and derives from them what each cell shows and whether a claim is due. SetItemGot moves both on,
 * while SaveClaimedDate alone uses up the date without advancing a day. The state is read afresh
 * at each call, so callers must redraw after a claim. Texts, fonts and voice clips follow the
 * language at the time of the call.
 */
#include "screens/bonus/rules.h"

#include <algorithm>
#include <array>
#include <map>

#include "engine/asset/resources.h"
#include "engine/core/random.h"
#include "engine/io/preferences.h"
#include "foundation/constants.h"
#include "foundation/i18n.h"

namespace playpen::DailyBonus::C {
namespace {

namespace Preferences = engine::Preferences;

constexpr std::array NameOfDay_EN{"Day 1", "Day 2", "Day 3", "Day 4", "Day 5"};
constexpr std::array NameOfDay_ZH{"第一天", "第二天", "第三天", "第四天", "第五天"};

const std::map<std::string_view, const char*> TextFields{
    {DAILY_BONUS, "Daily Bonus"},
    {NO_THANKS, "Lose it"},
    {ONE_MORE, "One More"},
    {LOG_IN_EVERYDAY, "Please log in every day to get bonus! "},
    {ONLY_GET_IN_DAILY, "You can only get this in daily bonus!"},
};

const std::map<std::string_view, const char*> TextFields_ZH{
    {DAILY_BONUS, "每日登录奖励"},
    {NO_THANKS, "放弃福利"},
    {ONE_MORE, "免费再领一次"},
    {LOG_IN_EVERYDAY, "每天登录游戏，可以获得更丰富的奖励哦！"},
    {ONLY_GET_IN_DAILY, "选只有领取每日登录奖励才能获得它哦！"},
};

// Each group needs at least one clip, because GetSoundName picks one by index; a key without a
// group throws there.
const std::map<std::string_view, std::vector<std::string>> AUDIO_NAMES{
    {AUDIO_COME_TOMORROW, {"Tovi_001"}},
    {AUDIO_CHEERS_GIFT, {"Tovi_004", "Tovi_005"}},
    {AUDIO_CHEERS_BOX, {"Tovi_010", "Tovi_011", "Tovi_012"}},
};

bool HasClaimedToday() {
  return GetClaimedDateString() == GetDateString();
}

}  // namespace

int GotDayInx() {
  // Nothing saved reads as -1, and a saved number outside -1 to 4 is pulled to the nearer end.
  return std::clamp(Preferences::GetInt(BONUS_KEY, -1), -1, kLastDay);
}

std::string GetClaimedDateString() {
  return Preferences::GetString(BONUS_CLAIM_DATE);
}

std::string GetDateString() {
  return G::GetDateString();
}

void SaveClaimedDate() {
  Preferences::SetString(BONUS_CLAIM_DATE, GetDateString());
}

// Does not ask whether today's claim is used up, which lets a further day be claimed on the same
// date.
void SetItemGot() {
  SaveClaimedDate();
  Preferences::SetInt(BONUS_KEY, GotDayInx() + 1);
}

bool IsShouldClaimed(const std::vector<int>& coins) {
  // On a new date with index 4, empty `coins` gives false and one amount gives true.
  return !HasClaimedToday() && (GotDayInx() < kLastDay || !coins.empty());
}

ItemState GetItemState(int inx) {
  if (inx <= GotDayInx()) return ItemState::Got;
  // With day 1 claimed on an earlier date, 0 and 1 are Got, 2 is PreGot, 3 and 4 are Normal.
  // Claiming 2 makes it Got, and 3 stays Normal until the date changes.
  return inx == GotDayInx() + 1 && !HasClaimedToday() ? ItemState::PreGot : ItemState::Normal;
}

bool IsChinese() {
  return I18N::isChinese();
}

std::string GetNameOfDay(int inx) {
  return (IsChinese() ? NameOfDay_ZH : NameOfDay_EN).at(inx);
}

Color GetNameOfDayColor(int inx) {
  // The date plays no part here, and the last day is pink even when it is next.
  return inx < kLastDay && inx == GotDayInx() + 1 ? YellowText : PinkText;
}

std::string GetText(std::string_view key) {
  return (IsChinese() ? TextFields_ZH : TextFields).at(key);
}

std::string PanelTitle() {
  return GetText(DAILY_BONUS);
}

std::string BtnThanksText() {
  return GetText(NO_THANKS);
}

// The resources keep what they have loaded, so there is no need for a cache here.
Ref<engine::Font> GetFont() {
  return engine::Resources::Load<engine::Font>(IsChinese() ? "Font/simhei" : "Font/Berlin X-Bold");
}

std::string GetSoundName(std::string_view key) {
  const std::vector<std::string>& clips = AUDIO_NAMES.at(key);
  const std::string& clip = clips[engine::Random::Range(0, static_cast<int>(clips.size()))];
  return (IsChinese() ? "Chinese/" : "English/") + clip;
}

}  // namespace playpen::DailyBonus::C
