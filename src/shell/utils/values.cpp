/*
 * Small value helpers that scripts reach through DescribeValues. The angle functions work in
 * degrees: the cosine goes through the sine, which reads a table of 360 entries built on the first
 * call. The three vector parsers share Components, and two of them put a check on the count in
 * front of it. Md5 reduces its text with ToAscii first. Apart from the sine table nothing is kept
 * between calls.
 */
#include "shell/utils/values.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

#include "engine/core/calendar.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/device/screen.h"
#include "engine/io/digest.h"
#include "shell/describe.h"

namespace playpen::QVUtils {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

constexpr int kFullTurn = 360;
constexpr int kHueSector = 60;

// Rounding to five places also clears floating-point residue: the sine of 180 degrees comes out of
// std::sin as about 1.2e-16 and is stored as exactly 0.
std::array<float, kFullTurn> MakeSineTable() {
  constexpr double kFiveDecimals = 1e5;
  std::array<float, kFullTurn> table;
  for (int degrees = 0; degrees < kFullTurn; ++degrees) {
    table[degrees] =
        static_cast<float>(std::round(std::sin(degrees * M_PI / 180) * kFiveDecimals) / kFiveDecimals);
  }
  return table;
}

/// The numbers between the commas, without the text's first and last characters, which are its brackets.
std::vector<float> Components(const std::string& text) {
  // The length check comes first because substr(1) throws on an empty text.
  const std::string inside = text.size() < 2 ? "" : text.substr(1, text.size() - 2);
  std::vector<float> numbers;
  for (const std::string& piece : engine::text::Split(inside, ",")) {
    numbers.push_back(engine::text::ParseFloat(piece).value_or(0));
  }
  return numbers;
}

// Only a shortage throws. Surplus numbers pass, so "(1,2,3)" read as a Vector2 gives (1, 2), and a
// piece that is no number still counts, as 0.
std::vector<float> RequireComponents(const std::string& text, std::size_t count) {
  std::vector<float> numbers = Components(text);
  if (numbers.size() < count) {
    throw std::invalid_argument("\"" + text + "\" is not a vector of " + std::to_string(count) + " numbers");
  }
  return numbers;
}

}  // namespace

// The overshoot eases out along a quarter sine wave. Clamp(15, 0, 10, 0.2, 1) is 5 over a range of
// 10, so t is 0.5 and the result is 10 + 0.707 * 10 * 0.2, about 11.41; from 20 upwards it stays
// at 12. When min equals max, the division gives infinity, t becomes 1 and the zero range makes
// the offset 0.
float Clamp(float value, float min, float max, float bufferFactor, float damping) {
  constexpr float kNegligible = 0.001f;
  const float clamped = value < min ? min : std::min(value, max);
  const float over = value - clamped;
  if (std::abs(over) <= kNegligible) return clamped;
  const float range = std::abs(max - min);
  const float t = std::min(1.f, std::abs(over) / range / damping);
  const float offset = std::sin(t * engine::kPi / 2) * range * std::abs(bufferFactor);
  return over > 0 ? clamped + offset : clamped - offset;
}

float HighPerformanceSin(float angle) {
  static const std::array<float, kFullTurn> s_sin_values = MakeSineTable();
  if (!std::isfinite(angle)) return 0;
  // fmod runs before the cast, since a large angle would not fit an int. It keeps the sign, so
  // degrees lies between -359 and 359, with fractions cut off towards zero: 30.9 reads entry 30.
  const int degrees = static_cast<int>(std::fmod(angle, kFullTurn));
  // Sine is odd, so a negative angle needs no table of its own: -30 gives -s_sin_values[30], which
  // is -0.5.
  return degrees >= 0 ? s_sin_values[degrees] : -s_sin_values[-degrees];
}

float HighPerformanceCos(float angle) {
  return HighPerformanceSin(angle + 90);
}

float Sqrt(float number) {
  constexpr std::uint32_t kMagic = 0x5F375A86;
  if (number == 0) return 0;
  const auto halvedBits = static_cast<std::uint32_t>(std::bit_cast<std::int32_t>(number) >> 1);
  // Halving the bits roughly halves the exponent and the subtraction negates it, which gives a
  // first guess at 1 / sqrt(number). One Newton step then refines it, and multiplying by number
  // turns the inverse root into the root.
  const float guess = std::bit_cast<float>(kMagic - halvedBits);
  const float inverseRoot = guess * (1.5f - 0.5f * number * guess * guess);
  return inverseRoot * number;
}

Color Hue2RGB(int hue, float alpha) {
  // The remainder is taken before abs, because abs of the smallest int would overflow.
  const int degrees = std::abs(hue % kFullTurn);
  const float f = static_cast<float>(degrees % kHueSector) / kHueSector;
  const Color sectors[] = {{1, f, 0}, {1 - f, 1, 0}, {0, 1, f}, {0, 1 - f, 1}, {f, 0, 1}, {1, 0, 1 - f}};
  // A hue of 90 falls in sector 1 with f = 0.5, which gives (0.5, 1, 0).
  return sectors[degrees / kHueSector].WithAlpha(alpha);
}

float RGB2Hue(Color color) {
  const auto [min, max] = std::minmax({color.r, color.g, color.b});
  if (max == min) return 0;
  const float spread = max - min;
  // Hues just below red come out negative here and get a full turn added: (1, 0, 0.5) gives 60 *
  // -0.5 + 360 = 330.
  if (max == color.r) return kHueSector * (color.g - color.b) / spread + (color.g < color.b ? kFullTurn : 0);
  if (max == color.g) return kHueSector * (color.b - color.r) / spread + 2 * kHueSector;
  return kHueSector * (color.r - color.g) / spread + 4 * kHueSector;
}

float PixelsPerDp() {
  constexpr float kBaseDpi = 160;
  const float dpi = engine::Screen::dpi();
  // The result must not be 0, since Pixel2Dp divides by it. At 320 dpi it is 2, so 10 dp are 20
  // pixels.
  return dpi == 0 ? 1 : dpi / kBaseDpi;
}

Vector2 ParsePositionString(const std::string& str) {
  const std::vector<float> numbers = Components(str);
  return numbers.size() < 2 ? Vector2() : Vector2(numbers[0], numbers[1]);
}

Vector2 ParseVector2String(const std::string& str) {
  const std::vector<float> numbers = RequireComponents(str, 2);
  return {numbers[0], numbers[1]};
}

Vector3 ParseVector3String(const std::string& str) {
  const std::vector<float> numbers = RequireComponents(str, 3);
  return {numbers[0], numbers[1], numbers[2]};
}

std::string GetSystemYMDHMS() {
  return engine::Calendar::Now().Format("%Y%m%d%H%M%S");
}

std::string GetSystemYMD() {
  return engine::Calendar::Now().Format("%Y%m%d");
}

int RandomInt(int count) {
  return engine::Random::Range(0, count);
}

// Texts that differ only in characters outside ASCII share a digest, because each such character
// is hashed as "?".
std::string Md5(const std::string& input) {
  return engine::io::Md5(ToAscii(input));
}

std::string ToAscii(std::string_view text) {
  constexpr char32_t kLastAscii = 0x7F;
  std::string ascii;
  // Walks over characters, not bytes, so a character of several bytes becomes a single "?".
  for (char32_t character : engine::text::DecodeUtf8(text)) {
    ascii += character <= kLastAscii ? static_cast<char>(character) : '?';
  }
  return ascii;
}

void DescribeValues(engine::StaticBuilder& type) {
  // A template has no address of its own, so each length type is instantiated by hand; the three
  // versions share one script name.
  type.Static("Clamp", &Clamp)
      .Static("HighPerformanceSin", &HighPerformanceSin)
      .Static("HighPerformanceCos", &HighPerformanceCos)
      .Static("Sqrt", &Sqrt)
      .Static("Hue2RGB", &Hue2RGB)
      .Static("RGB2Hue", &RGB2Hue)
      .Static("Dp2Pixel", &Dp2Pixel<float>)
      .Static("Dp2Pixel", &Dp2Pixel<Vector2>)
      .Static("Dp2Pixel", &Dp2Pixel<Vector3>)
      .Static("Pixel2Dp", &Pixel2Dp<float>)
      .Static("Pixel2Dp", &Pixel2Dp<Vector2>)
      .Static("Pixel2Dp", &Pixel2Dp<Vector3>)
      .Static("ParsePositionString", &ParsePositionString)
      .Static("ParseVector2String", &ParseVector2String)
      .Static("ParseVector3String", &ParseVector3String)
      .Static("GetSystemYMDHMS", &GetSystemYMDHMS)
      .Static("GetSystemYMD", &GetSystemYMD)
      .Static("RandomInt", &RandomInt)
      .Static("Md5", &Md5);
}

}  // namespace playpen::QVUtils
