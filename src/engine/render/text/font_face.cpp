/*
 * Finds or copies a font, opens it in HarfBuzz and FreeType, and turns characters into glyph
 * indices with the first and glyph indices into coverage with the second. Both factories end in
 * `Libraries`, which takes over one blob of bytes that the two libraries share. An index from
 * `Shape` has a meaning only for the same face. A face that is to be bold but has no bold style is
 * thickened in both steps, so that advances grow along with outlines. `Rasterise` works in the
 * single glyph slot of the FreeType face, so each call overwrites the result of the last.
 */
#include "engine/render/text/font_face.h"

#include <fontconfig/fontconfig.h>
#include <freetype/freetype.h>
#include <freetype/ftoutln.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

constexpr float kFixedPointUnit = 64;     // FreeType measures in 64ths of a pixel.
constexpr float kThickening = 0.035f;     // In ems: what a face without a bold weight gains to look bold.
constexpr unsigned kMaxGlyphSide = 1024;  // Pixels; only a damaged outline reaches further.

// Calls the C library's own release function on every way out, exceptions included.
template <class T, auto Release>
using Owned = std::unique_ptr<T, decltype([](T* object) { Release(object); })>;

struct FontFile {
  std::string path;
  int index = 0;
};

FontFile FindInstalled(const std::string& family, bool bold) {
  const Owned<FcConfig, FcConfigDestroy> config(FcInitLoadConfigAndFonts());
  const Owned<FcPattern, FcPatternDestroy> wanted(FcPatternCreate());
  FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(wanted.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  // Both substitutions must come before the match: they apply the configured aliases and fill in
  // the defaults that `FcFontMatch` compares by.
  FcConfigSubstitute(config.get(), wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());

  FcResult result;
  const Owned<FcPattern, FcPatternDestroy> match(FcFontMatch(config.get(), wanted.get(), &result));
  FcChar8* path = nullptr;
  if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &path) != FcResultMatch) {
    throw std::runtime_error("No font is installed that could stand for " + family);
  }
  // `path` points into `match`, so it is copied before the pattern is destroyed.
  FontFile file{reinterpret_cast<const char*>(path)};
  // Picks the face within a collection file; the index stays 0 when the match has none.
  FcPatternGetInteger(match.get(), FC_INDEX, 0, &file.index);
  return file;
}

}  // namespace

/// FreeType's and HarfBuzz's views of the same bytes, which `font` keeps alive.
struct FontFace::Libraries {
  Libraries(hb_blob_t* ownedBytes, int index, bool bold) {
    // Drops only this reference at the end of the constructor. The bytes live on because the
    // HarfBuzz font holds its face, and the face holds the blob.
    const Owned<hb_blob_t, hb_blob_destroy> bytes(ownedBytes);
    const Owned<hb_face_t, hb_face_destroy> shapingFace(hb_face_create(bytes.get(), index));
    font.reset(hb_font_create(shapingFace.get()));

    unsigned size = 0;
    const auto* data = reinterpret_cast<const FT_Byte*>(hb_blob_get_data(bytes.get(), &size));
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    // Stored before the face is opened, so that the throw below closes the library and with it a
    // face that opened but is of the wrong kind.
    freeType.reset(library);
    if (FT_New_Memory_Face(library, data, size, index, &face) != 0 || !FT_IS_SFNT(face) ||
        !FT_IS_SCALABLE(face)) {
      throw std::runtime_error("Not a TrueType or OpenType font");
    }
    thicken = bold && (face->style_flags & FT_STYLE_FLAG_BOLD) == 0;
  }

  struct Closer {
    void operator()(hb_font_t* font) const { hb_font_destroy(font); }
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
  };

  // Declared before `freeType` and so destroyed after it: FreeType reads the blob in place and
  // must be closed while the bytes still exist.
  std::unique_ptr<hb_font_t, Closer> font;
  std::unique_ptr<FT_LibraryRec_, Closer> freeType;
  FT_Face face = nullptr;  ///< Closed with `freeType`.
  bool thicken = false;
};

FontFace::FontFace(std::unique_ptr<Libraries> libraries) : m_libraries(std::move(libraries)) {}

// Defined where `Libraries` is complete, which the deletion of `m_libraries` needs.
FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::Installed(const std::string& family, bool bold) {
  const FontFile file = FindInstalled(family, bold);
  hb_blob_t* mapped = hb_blob_create_from_file(file.path.c_str());
  return std::unique_ptr<FontFace>(new FontFace(std::make_unique<Libraries>(mapped, file.index, bold)));
}

std::unique_ptr<FontFace> FontFace::FromBytes(std::string_view bytes, bool bold) {
  // Duplicated, so the caller's bytes need not outlive the call.
  hb_blob_t* copy = hb_blob_create(bytes.data(), bytes.size(), HB_MEMORY_MODE_DUPLICATE, nullptr, nullptr);
  return std::unique_ptr<FontFace>(new FontFace(std::make_unique<Libraries>(copy, 0, bold)));
}

bool FontFace::Has(char32_t character) const {
  // Index 0 is the glyph for missing characters.
  return FT_Get_Char_Index(m_libraries->face, character) != 0;
}

std::vector<ShapedGlyph> FontFace::Shape(std::u32string_view characters) const {
  const Owned<hb_buffer_t, hb_buffer_destroy> buffer(hb_buffer_create());
  hb_buffer_add_utf32(buffer.get(), reinterpret_cast<const std::uint32_t*>(characters.data()),
                      characters.size(), 0, -1);
  // The language is given so that the glyphs chosen do not depend on the locale.
  hb_buffer_set_language(buffer.get(), hb_language_from_string("zh-Hans", -1));
  // Guessing fills in only what is unset, here the script and direction, so the language has to be
  // set first.
  hb_buffer_guess_segment_properties(buffer.get());
  hb_shape(m_libraries->font.get(), buffer.get(), nullptr, 0);

  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
  const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer.get(), nullptr);
  // No scale is set on the HarfBuzz font, so its lengths are in font units: an advance of 512 in a
  // face of 1024 units per em is 0.5 em.
  const float em = m_libraries->face->units_per_EM;
  const float extraAdvance = m_libraries->thicken ? kThickening : 0;
  std::vector<ShapedGlyph> glyphs(count);
  for (unsigned i = 0; i < count; ++i) {
    // Clusters are positions in `characters`. A ligature carries the position of its first
    // character, and several glyphs may share one.
    glyphs[i] = {.index = infos[i].codepoint,
                 .character = characters[infos[i].cluster],
                 .advance = places[i].x_advance / em + extraAdvance,
                 .offsetX = places[i].x_offset / em,
                 .offsetY = places[i].y_offset / em};
  }
  return glyphs;
}

GlyphBitmap FontFace::Rasterise(unsigned glyph, float pixelsPerEm) const {
  const FT_Face face = m_libraries->face;
  const FT_GlyphSlot slot = face->glyph;
  // Refers into the slot, so it shows what the loading and rendering below put there.
  const FT_Bitmap& source = slot->bitmap;
  // A resolution of 0 stands for 72 dpi, where a point is a pixel; 20 pixels are passed as 1280.
  if (FT_Set_Char_Size(face, 0, std::lround(pixelsPerEm * kFixedPointUnit), 0, 0) != 0) return {};
  if (FT_Load_Glyph(face, glyph, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) return {};
  // Tested before rendering, so that no memory is spent on a giant bitmap.
  if (std::max(source.width, source.rows) > kMaxGlyphSide) return {};
  if (m_libraries->thicken) {
    // At 20 pixels per em the outline gains 0.7 pixels, passed as 45.
    FT_Outline_Embolden(&slot->outline, std::lround(pixelsPerEm * kThickening * kFixedPointUnit));
  }
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0 || !source.buffer) return {};

  // `bitmap_top` is the height of the top row above the baseline: 12 with 15 rows gives a bottom
  // of -3.
  GlyphBitmap bitmap{.left = slot->bitmap_left,
                     .bottom = slot->bitmap_top - static_cast<int>(source.rows),
                     .width = static_cast<int>(source.width),
                     .height = static_cast<int>(source.rows)};
  // FreeType puts the top row first here, so the rows are copied in reverse. Only `width` bytes of
  // each are taken, as the pitch may include padding.
  for (int row = bitmap.height - 1; row >= 0; --row) {
    const std::uint8_t* first = source.buffer + row * source.pitch;
    bitmap.coverage.insert(bitmap.coverage.end(), first, first + bitmap.width);
  }
  return bitmap;
}

}  // namespace engine
