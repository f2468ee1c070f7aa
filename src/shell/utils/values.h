#pragma once

#include <string>

#include "engine/core/math.h"

/// Numbers, colours, screen units, and the texts that hold them.
namespace playpen::QVUtils {

/// A clamp that gives: a value outside gets at most `bufferFactor` of the range beyond the bound, once it is
/// `damping` ranges away.
float Clamp(float value, float min, float max, float bufferFactor, float damping);

/// Of whole degrees, to five decimal places; 0 for an angle that is not finite.
float HighPerformanceSin(float angle);
float HighPerformanceCos(float angle);
/// Within 0.2 % of the square root.
float Sqrt(float number);

/// The fully saturated colour of a hue in degrees. A negative hue is mirrored: -30 is 30.
engine::Color Hue2RGB(int hue, float alpha);
/// From 0 up to 360; 0 for a grey.
float RGB2Hue(engine::Color color);

/// The pixels in a density-independent pixel: 1 at 160 dots per inch, and when the density is not known.
float PixelsPerDp();

template <class Length>
Length Dp2Pixel(Length dp) {
  return dp * PixelsPerDp();
}

template <class Length>
Length Pixel2Dp(Length pixel) {
  return pixel / PixelsPerDp();
}

// A component that is not a number is read as 0.
/// Reads "(x,y)"; zero for a text without the comma.
engine::Vector2 ParsePositionString(const std::string& str);
/// Read "(x, y)" and "(x, y, z)"; they throw for a text without the commas.
engine::Vector2 ParseVector2String(const std::string& str);
engine::Vector3 ParseVector3String(const std::string& str);

/// The local time, as in "20240307153000" and "20240307".
std::string GetSystemYMDHMS();
std::string GetSystemYMD();

/// From 0 up to, but not including, `count`.
int RandomInt(int count);

/// Replaces each character outside ASCII with a "?".
std::string ToAscii(std::string_view text);
/// The digest of `ToAscii(input)`, as 32 upper-case digits.
std::string Md5(const std::string& input);

}  // namespace playpen::QVUtils
