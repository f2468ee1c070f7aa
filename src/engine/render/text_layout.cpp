/*
 * Lays text out in an area and turns it into textured quads. The constructor shapes runs into
 * `m_glyphs`, divides these into `m_lines`, which are index ranges, and finally moves the lines
 * into place. Glyphs keep their unshrunk lengths and `m_scale` is applied wherever these are read,
 * so shrinking needs no new shaping, just new line breaks. `AddQuads` works from the finished
 * layout and packs glyphs into an atlas that texts share through `CurrentAtlas`.
 */
#include "engine/render/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/text.h"
#include "engine/render/text/glyph_atlas.h"
#include "engine/render/text/line_breaking.h"
#include "engine/render/text/rich_text.h"

namespace engine {
namespace {

// In ems. They are the same for every font, so that English and Chinese share a baseline and sit centred.
constexpr float kAscent = 0.98f;
constexpr float kDescent = 0.22f;

constexpr float kFitTolerance = 0.01f;  // Units; lets a text fit into the very size that it was measured at.
constexpr float kShrinkStep = 0.94f;
// The last scale tried may lie one step below this.
constexpr float kSmallestScale = 0.2f;

constexpr float kMaxPixelsPerEm = 256;  // Larger glyphs are stretched.
constexpr int kAtlasSides[] = {1024, 2048, 4096};

struct CurrentAtlas {
  Ref<GlyphAtlas> atlas;
};

/// Where in its area the text sits, from (0, 0) at the top left to (1, 1).
Vector2 AnchorShares(TextAnchor anchor) {
  // Anchors are numbered in rows of three: number 5 is column 2 of row 1, which gives (1, 0.5).
  const int number = static_cast<int>(anchor);
  return Vector2(number % 3, number / 3) / 2.f;
}

/// The size to rasterise at: rounded to quarter pixels, so that near sizes share their glyphs.
float RasterSize(float pixelsPerEm) {
  return std::clamp(std::round(pixelsPerEm * 4) / 4, 1.f, kMaxPixelsPerEm);
}

}  // namespace

TextLayout::TextLayout(std::string_view text, const TextStyle& style, const Rect& area) {
  for (const TextRun& run :
       style.richText ? ParseRichText(text) : std::vector<TextRun>{{std::string(text)}}) {
    Shape(run, style);
  }
  if (style.overflow == TextOverflow::Shrink) {
    ShrinkToFit(style, area);
  } else {
    BreakLines(style, area.width);
  }
  Place(style, area);
}

Vector2 TextLayout::Measure(std::string_view text, TextStyle style, float width) {
  // Neither shrinks nor drops lines, so the area's height of 0 has no effect on the size.
  style.overflow = TextOverflow::Overflow;
  return TextLayout(text, style, {0, 0, width, 0}).size();
}

// Cuts the run into the longest stretches that one face can show and shapes each as a whole.
// Characters that the chosen font lacks go to the default font: "ab中文c" in a font without Chinese
// makes three stretches.
void TextLayout::Shape(const TextRun& run, const TextStyle& style) {
  const float size = run.size.value_or(style.size);
  // The negated comparison refuses NaN as well.
  if (run.text.empty() || !(size > 0) || std::isinf(size)) return;
  const bool bold = run.bold || style.bold;
  const auto& own = (style.font ? style.font : Font::defaultFont())->Face(bold);
  // Blanks and control characters count as the font's own even when it has no glyph for them.
  const auto isOwn = [&](char32_t character) { return character <= U' ' || own->Has(character); };

  std::u32string characters = text::DecodeUtf8(run.text);
  // Must precede shaping: a tab left as it is would get no advance below.
  std::ranges::replace(characters, U'\t', U' ');
  for (auto begin = characters.begin(); begin != characters.end();) {
    const bool inOwn = isOwn(*begin);
    const auto end =
        std::find_if(begin, characters.end(), [&](char32_t each) { return isOwn(each) != inOwn; });
    const auto& face = inOwn ? own : Font::defaultFont()->Face(bold);
    for (const ShapedGlyph& glyph : face->Shape({begin, end})) {
      // Line feeds stay among the glyphs for `BreakLines` to find, but take no width.
      const float advance = glyph.character < U' ' ? 0 : glyph.advance * size;
      m_glyphs.push_back({face, glyph.index, glyph.character, size, advance,
                          Vector2(glyph.offsetX, glyph.offsetY) * size, run.color});
    }
    begin = end;
  }
}

// Fills lines greedily and returns false if a word had to be cut. It resets the lines and the
// size, so it can run again at another scale.
bool TextLayout::BreakLines(const TextStyle& style, float width) {
  m_lines.clear();
  m_size = {};
  bool wordsAreWhole = true;
  std::size_t begin = 0;
  std::size_t lastBreak = 0;
  float pen = 0;
  for (std::size_t i = 0; i < m_glyphs.size();) {
    const Glyph& glyph = m_glyphs[i];
    if (i > begin && CanBreakBetween(m_glyphs[i - 1].character, glyph.character)) lastBreak = i;
    pen += glyph.advance * m_scale;
    // The test of `i > begin` leaves at least one glyph in each wrapped line, so the loop ends
    // even at a width of 0. Blanks never overflow; they hang over the edge.
    const bool overflows =
        style.wrap && i > begin && !IsBlank(glyph.character) && pen > width + kFitTolerance;
    if (!overflows) {
      ++i;
    } else if (lastBreak > begin) {
      // Goes back to the last break; the glyphs after it are measured again in the next line.
      i = lastBreak;
    } else {
      // No break in this line, so it is cut before glyph `i`.
      wordsAreWhole = false;
    }
    if (overflows || glyph.character == U'\n') {
      // `i` has already passed a line feed, which thus belongs to the line that it ends.
      AddLine(std::exchange(begin, i), i, style);
      pen = 0;
    }
  }
  // Added even when empty, so there is always a last line, which `caret` relies on.
  AddLine(begin, m_glyphs.size(), style);
  return wordsAreWhole;
}

void TextLayout::AddLine(std::size_t begin, std::size_t end, const TextStyle& style) {
  Line line{begin, end};
  float pen = 0;
  for (const Glyph& glyph : std::span(m_glyphs).subspan(begin, end - begin)) {
    pen += glyph.advance * m_scale;
    // Reaches only to the last visible glyph, so trailing blanks do not push centred or
    // right-aligned text aside.
    if (!IsBlank(glyph.character)) line.width = pen;
    line.fontSize = std::max(line.fontSize, glyph.size * m_scale);
  }
  if (begin == end) line.fontSize = style.size * m_scale;

  // Until `Place`, the text hangs from y = 0.
  const float gap = m_lines.empty() ? 0 : (style.lineSpacing - 1) * (kAscent + kDescent) * line.fontSize;
  // The origin is on the baseline. Two lines of size 10 with a spacing of 1 get origins at -9.8
  // and -21.8, and the height grows from 12 to 24.
  line.origin.y = -(m_size.y + gap + kAscent * line.fontSize);
  m_size = {std::max(m_size.x, line.width), kDescent * line.fontSize - line.origin.y};
  m_lines.push_back(line);
}

// Breaks the lines anew at each smaller scale until the text fits with no word cut. At the
// smallest scale the last attempt stands, fitting or not.
void TextLayout::ShrinkToFit(const TextStyle& style, const Rect& area) {
  const auto fits = [&] {
    return BreakLines(style, area.width) && m_size.x <= area.width + kFitTolerance &&
           m_size.y <= area.height + kFitTolerance;
  };
  while (!fits() && m_scale > kSmallestScale) m_scale *= kShrinkStep;
}

void TextLayout::Place(const TextStyle& style, const Rect& area) {
  // Keeps the first line even when that alone is too high.
  while (style.overflow == TextOverflow::Truncate && m_lines.size() > 1 &&
         m_size.y > area.height + kFitTolerance) {
    m_lines.pop_back();
    m_size.y = kDescent * m_lines.back().fontSize - m_lines.back().origin.y;
  }
  const Vector2 shares = AnchorShares(style.alignment);
  // For an area from 0 to 100 and text 20 high, the top lies at 100, 60 or 20 for shares of 0, 0.5
  // and 1.
  const float top = area.yMax() - (area.height - m_size.y) * shares.y;
  for (Line& line : m_lines) line.origin += Vector2(area.x + (area.width - line.width) * shares.x, top);
}

Rect TextLayout::caret() const {
  const Line& line = m_lines.back();
  float x = line.origin.x;
  // Adds up all advances, as `line.width` leaves out trailing blanks that the caret must follow.
  for (std::size_t i = line.begin; i < line.end; ++i) x += m_glyphs[i].advance * m_scale;
  return {x, line.origin.y - kDescent * line.fontSize, 0, (kAscent + kDescent) * line.fontSize};
}

// The quads hold UVs of the returned atlas, so they must be drawn with that texture. A later text
// may put another atlas into the slot.
Ref<Texture> TextLayout::AddQuads(Geometry& geometry, const Color& color, float pixelsPerUnit) const {
  // Refuses zero, NaN and infinity; a negative scale passes and loses its sign below.
  if (m_glyphs.empty() || !std::isnormal(pixelsPerUnit)) return nullptr;
  const std::size_t vertexCount = geometry.vertices.size();
  const std::size_t indexCount = geometry.indices.size();
  Ref<GlyphAtlas>& atlas = Slot<CurrentAtlas>().atlas;
  // Each attempt first cuts the geometry back to what the caller passed in, since a failed one
  // leaves some quads behind.
  const auto add = [&] {
    geometry.vertices.resize(vertexCount);
    geometry.indices.resize(indexCount);
    return AddQuadsFrom(*atlas, geometry, ToColor32(color), std::abs(pixelsPerUnit));
  };
  if (atlas && add()) return atlas;
  // Starts over in an empty atlas, taking a larger one while the text does not fit. If even the
  // largest is too small, the quads that found room stay.
  for (int side : kAtlasSides) {
    atlas = New<GlyphAtlas>(side);
    if (add()) break;
  }
  return atlas;
}

bool TextLayout::AddQuadsFrom(GlyphAtlas& atlas, Geometry& geometry, Color32 color,
                              float pixelsPerUnit) const {
  for (const Line& line : m_lines) {
    Vector2 pen = line.origin;
    for (const Glyph& glyph : std::span(m_glyphs).subspan(line.begin, line.end - line.begin)) {
      // Snaps the glyph to whole pixels. The pen itself stays unrounded, so that the errors do not
      // add up along the line.
      const Vector2 place = glm::round((pen + glyph.offset * m_scale) * pixelsPerUnit) / pixelsPerUnit;
      // Comes before the blanks are skipped, as they take room too.
      pen.x += glyph.advance * m_scale;
      if (IsBlank(glyph.character)) continue;

      const float size = glyph.size * m_scale;
      const float pixelsPerEm = RasterSize(size * pixelsPerUnit);
      const GlyphAtlas::Glyph* packed = atlas.Find(glyph.face, glyph.index, pixelsPerEm);
      if (!packed) return false;
      if (packed->area.isEmpty()) continue;

      // Below the cap a pixel of the atlas covers one pixel. At the cap the glyph is stretched: 4
      // units at 100 pixels per unit would need 400 pixels per em, so each of the 256 covers 4/256
      // of a unit.
      const float unitsPerPixel = pixelsPerEm < kMaxPixelsPerEm ? 1 / pixelsPerUnit : size / pixelsPerEm;
      const Rect area = Rect::FromCorners(place + packed->area.min() * unitsPerPixel,
                                          place + packed->area.max() * unitsPerPixel);
      // A tag replaces the colour, but still fades with the text.
      geometry.AddQuad(area, packed->uv,
                       glyph.color ? *glyph.color * Color32{255, 255, 255, color.a} : color);
    }
  }
  return true;
}

}  // namespace engine
