#pragma once

#include <limits>
#include <optional>
#include <span>

#include "engine/render/font.h"
#include "engine/render/geometry.h"
#include "engine/render/texture.h"

namespace engine {

class GlyphAtlas;
struct TextRun;

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

/// What becomes of lines that do not fit into the area.
enum class TextOverflow {
  Overflow,  ///< They reach beyond it.
  Truncate,  ///< They are left out, though never the first.
  Shrink,    ///< The text gets smaller until it fits with no word split.
};

struct TextStyle {
  Ref<Font> font;   ///< The default font when there is none.
  float size = 24;  ///< Units to the em. A line is 1.2 times as high.
  bool bold = false;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1;
  bool richText = true;  ///< Obey the tags b, size and color.
  bool wrap = true;
  TextOverflow overflow = TextOverflow::Overflow;
};

/// A text broken into lines and placed in an area.
///
///     const TextLayout layout("你好, <b>world</b>", style, area);
///     m_texture = layout.AddQuads(m_geometry, color, screenPixelsPerUnit);
class TextLayout {
 public:
  TextLayout(std::string_view text, const TextStyle& style, const Rect& area);

  /// The room that a text takes when it is wrapped at `width`, whatever the style says about overflow.
  static Vector2 Measure(std::string_view text, TextStyle style,
                         float width = std::numeric_limits<float>::max());

  /// Of the widest line, and of all lines together.
  Vector2 size() const { return m_size; }
  int lineCount() const { return m_lines.size(); }
  /// Where the next character would go: of width 0, and as high as the last line.
  Rect caret() const;

  /// Appends a quad for each visible glyph and answers the one texture to draw them with, which the caller
  /// keeps as long as the quads. Glyphs are sharp at `pixelsPerUnit` screen pixels a unit.
  Ref<Texture> AddQuads(Geometry& geometry, const Color& color, float pixelsPerUnit = 1) const;

 private:
  struct Glyph {
    std::shared_ptr<FontFace> face;
    unsigned index;
    char32_t character;
    float size;
    float advance;
    Vector2 offset;
    std::optional<Color32> color;
  };

  struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;
    float width = 0;     ///< Without the blanks at its end.
    float fontSize = 0;  ///< The largest in it.
    Vector2 origin;      ///< The left end of its baseline.
  };

  void Shape(const TextRun& run, const TextStyle& style);
  /// False when a word had to be split.
  bool BreakLines(const TextStyle& style, float width);
  void AddLine(std::size_t begin, std::size_t end, const TextStyle& style);
  void ShrinkToFit(const TextStyle& style, const Rect& area);
  void Place(const TextStyle& style, const Rect& area);
  /// False when the atlas ran out of room.
  bool AddQuadsFrom(GlyphAtlas& atlas, Geometry& geometry, Color32 color, float pixelsPerUnit) const;

  std::vector<Glyph> m_glyphs;
  std::vector<Line> m_lines;
  Vector2 m_size;
  float m_scale = 1;  ///< Below 1 once shrunk. Glyphs hold their lengths without it, lines with it.
};

}  // namespace engine
