#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One glyph of shaped text. Lengths are in ems.
struct ShapedGlyph {
  unsigned index = 0;
  char32_t character = 0;  ///< The first one that the glyph stands for.
  float advance = 0;
  float offsetX = 0;
  float offsetY = 0;
};

/// The coverage of one glyph, bottom row first.
struct GlyphBitmap {
  int left = 0;    ///< From the pen to the first column.
  int bottom = 0;  ///< From the baseline to the first row.
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> coverage;
};

/// One weight of one typeface: shapes characters into glyphs and rasterises them.
class FontFace {
 public:
  /// The installed face that comes closest. Throws when no font is installed at all.
  static std::unique_ptr<FontFace> Installed(const std::string& family, bool bold);

  /// The face in a TrueType or OpenType file, thickened when `bold`. Throws for a damaged file.
  static std::unique_ptr<FontFace> FromBytes(std::string_view bytes, bool bold);

  ~FontFace();

  bool Has(char32_t character) const;
  std::vector<ShapedGlyph> Shape(std::u32string_view characters) const;

  /// Empty for a blank or damaged glyph.
  GlyphBitmap Rasterise(unsigned glyph, float pixelsPerEm) const;

 private:
  struct Libraries;
  explicit FontFace(std::unique_ptr<Libraries> libraries);

  std::unique_ptr<Libraries> m_libraries;
};

}  // namespace engine
