#pragma once

#include "foundation/vocabulary.h"

/// The space that games are laid out for, in UI units.
namespace playpen::GameShared {

inline constexpr float s_standardScreenWidth = 1363;
inline constexpr float s_standardScreenHeight = 768;
inline constexpr float s_standardAspectTo = s_standardScreenWidth / s_standardScreenHeight;
inline constexpr float s_smallScreenWidth = 1024;
inline constexpr float s_smallScreenHeight = 768;
inline constexpr float s_standardMinusSmallWidth = s_standardScreenWidth - s_smallScreenWidth;
inline constexpr float s_standardMinusSmallHeight = s_standardScreenHeight - s_smallScreenHeight;

/// (0, 0, width, height) of the standard or the small layout.
Vector4 GetScreenRect(bool standard);

/// How far the standard layout reaches beyond the small one on that side; 0 on a screen with fewer pixels
/// across than the standard layout has units.
float GetStandardWidgetOffset(bool left);

}  // namespace playpen::GameShared
