#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/font.h"
#include "foundation/vocabulary.h"

namespace playpen::DailyBonus {

enum class ItemState {
  Got,     ///< Claimed.
  PreGot,  ///< Can be claimed now.
  Normal,
};

/// Where a gift came from. Scripts get the number.
enum class ClaimFrom {
  Day,
  DayMore,  ///< A further day, for a reward video.
  Box,
  BoxMore,
};

/// The rules and texts of the daily bonus: a gift on each of five days, and after them a box a day.
/// Dates are compared as text, so any other date allows a claim, and a missed day loses nothing.
namespace C {

inline constexpr const char* BONUS_KEY = "bonus_key";
inline constexpr const char* BONUS_CLAIM_DATE = "bonus_claim_date";

inline constexpr int kLastDay = 4;
/// Between the appearances of two day cells.
inline constexpr WaitForSeconds QuarterSecond{0.25f};

inline constexpr Color PinkText{120 / 255.f, 36 / 255.f, 73 / 255.f};
inline constexpr Color YellowText{141 / 255.f, 81 / 255.f, 17 / 255.f};

/// What a claimed gift's picture is fitted into.
inline constexpr Vector2 ITEM_BOUND{450, 300};
inline constexpr Vector2 ITEM_BOUND_PORTRAIT{460, 454};

// The keys of `GetText`.
inline constexpr const char* DAILY_BONUS = "DAILY_BONUS";
inline constexpr const char* NO_THANKS = "NO_THANKS";
inline constexpr const char* ONE_MORE = "ONE_MORE";
inline constexpr const char* LOG_IN_EVERYDAY = "LOG_IN_EVERYDAY";
inline constexpr const char* ONLY_GET_IN_DAILY = "ONLY_GET_IN_DAILY";

// The keys of `GetSoundName`.
inline constexpr const char* AUDIO_COME_TOMORROW = "AUDIO_COME_TOMORROW";
inline constexpr const char* AUDIO_CHEERS_GIFT = "AUDIO_CHEERS_GIFT";
inline constexpr const char* AUDIO_CHEERS_BOX = "AUDIO_CHEERS_BOX";

/// The last day that was claimed, from 0; -1 before the first.
int GotDayInx();
std::string GetClaimedDateString();
std::string GetDateString();
/// Uses up today's claim.
void SaveClaimedDate();
/// Claims the next day.
void SetItemGot();

/// After the last day a claim is due only while there are box gifts, whose amounts `coins` are.
bool IsShouldClaimed(const std::vector<int>& coins);
ItemState GetItemState(int inx);

bool IsChinese();
std::string GetNameOfDay(int inx);
Color GetNameOfDayColor(int inx);
std::string GetText(std::string_view key);
std::string PanelTitle();
std::string BtnThanksText();
Ref<engine::Font> GetFont();
/// One of the group's voice clips, in the present language: "English/Tovi_004".
std::string GetSoundName(std::string_view key);

}  // namespace C
}  // namespace playpen::DailyBonus
