/*
 * Gives the two layout rectangles and the sideways offset between them.
 */
#include "toolkit/scene/game_shared.h"

#include "engine/device/screen.h"

namespace playpen::GameShared {

Vector4 GetScreenRect(bool standard) {
  if (standard) return {0, 0, s_standardScreenWidth, s_standardScreenHeight};
  return {0, 0, s_smallScreenWidth, s_smallScreenHeight};
}

float GetStandardWidgetOffset(bool left) {
  if (engine::Screen::size().x < s_standardScreenWidth) return 0;
  // The difference is 1363 - 1024 = 339, so the left gives -169.5 and the right 169.5.
  return (left ? -s_standardMinusSmallWidth : s_standardMinusSmallWidth) / 2;
}

}  // namespace playpen::GameShared
