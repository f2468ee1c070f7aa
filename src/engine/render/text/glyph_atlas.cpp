/*
 * Packs glyph bitmaps into shelves of one coverage image in memory and passes changed rows on to
 * the device. `Find` answers from its map or else rasterises, reserves a rectangle, copies the
 * pixels and widens the span of changed rows; `OnDevice` uploads that span and empties it. Glyphs
 * added after a call of `OnDevice` reach the device with the next one.
 */
#include "engine/render/text/glyph_atlas.h"

#include <algorithm>

#include "engine/render/gl/backend.h"

namespace engine {
namespace {

constexpr int kMargin = 1;  // Blank pixels around a glyph and inside its quad, which keep scaled edges soft.
constexpr int kShelfStep = 8;  // Shelves are a multiple of this high, so that glyphs of one size share them.

}  // namespace

GlyphAtlas::GlyphAtlas(int side) : Texture(side, side), m_coverage(static_cast<std::size_t>(side) * side) {}

const GlyphAtlas::Glyph* GlyphAtlas::Find(const std::shared_ptr<FontFace>& face, unsigned index,
                                          float pixelsPerEm) {
  const std::tuple key(face, index, pixelsPerEm);
  if (const auto known = m_glyphs.find(key); known != m_glyphs.end()) return &known->second;

  const GlyphBitmap bitmap = face->Rasterise(index, pixelsPerEm);
  // A blank is stored as an empty entry: it takes no room and is not rasterised again.
  if (bitmap.coverage.empty()) return &m_glyphs[key];
  const int width = bitmap.width + 2 * kMargin;
  const int height = bitmap.height + 2 * kMargin;
  const auto corner = Reserve(width, height);
  // Nothing has been stored at this point, so a full atlas still answers for the glyphs it holds.
  if (!corner) return nullptr;

  const auto [x, y] = *corner;
  for (int row = 0; row < bitmap.height; ++row) {
    // Image and bitmap both start at the bottom row. The margin is skipped and keeps the zeros
    // that the image was created with.
    std::copy_n(&bitmap.coverage[row * bitmap.width], bitmap.width,
                &m_coverage[(y + kMargin + row) * m_width + x + kMargin]);
  }
  m_changedFrom = std::min(m_changedFrom, y);
  m_changedTo = std::max(m_changedTo, y + height);

  const Vector2 extent(width, height);
  // The quad takes in the margin, so a glyph that starts 2 pixels from the pen has a quad that
  // starts at 1.
  const Vector2 fromPen(bitmap.left - kMargin, bitmap.bottom - kMargin);
  const Vector2 inAtlas(x, y);
  return &(m_glyphs[key] = {Rect::FromCorners(fromPen, fromPen + extent),
                            Rect::FromCorners(inAtlas / size(), (inAtlas + extent) / size())});
}

std::optional<std::pair<int, int>> GlyphAtlas::Reserve(int width, int height) {
  // Rounds up: 17 becomes 24, and 16 stays 16.
  const int shelfHeight = (height + kShelfStep - 1) / kShelfStep * kShelfStep;
  auto shelf = std::ranges::find_if(m_shelves, [&](const Shelf& each) {
    return each.height == shelfHeight && each.used + width <= m_width;
  });
  if (shelf == m_shelves.end()) {
    const int bottom = m_shelves.empty() ? 0 : m_shelves.back().bottom + m_shelves.back().height;
    if (bottom + shelfHeight > m_height || width > m_width) return std::nullopt;
    // `shelf` is the end here, so the new shelf goes last and `back()` remains the topmost one.
    shelf = m_shelves.insert(shelf, {bottom, shelfHeight, 0});
  }
  return std::pair(std::exchange(shelf->used, shelf->used + width), shelf->bottom);
}

gl::TextureObject& GlyphAtlas::OnDevice() {
  // The first upload sends the whole image, whatever the span says.
  if (!m_onDevice) {
    m_onDevice = std::make_unique<gl::TextureObject>(m_width, m_height, gl::TextureObject::Format::Coverage,
                                                     m_coverage.data());
  } else if (m_changedFrom < m_changedTo) {
    m_onDevice->Upload({0, m_changedFrom, m_width, m_changedTo - m_changedFrom},
                       &m_coverage[m_changedFrom * m_width]);
  }
  // An empty span, which the minimum and maximum in `Find` can widen from either side.
  m_changedFrom = m_height;
  m_changedTo = 0;
  return *m_onDevice;
}

}  // namespace engine
