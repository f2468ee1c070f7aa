#pragma once

#include <map>
#include <optional>
#include <tuple>

#include "engine/render/text/font_face.h"
#include "engine/render/texture.h"

namespace engine {

/// A texture that glyphs of any face and size are packed into as texts ask for them. Nothing is ever removed:
/// a full atlas is replaced by a new one, and lives on while a text that was built on it does.
class GlyphAtlas : public Texture {
 public:
  struct Glyph {
    Rect area;  ///< In pixels from the pen; empty for a blank.
    Rect uv;
  };

  explicit GlyphAtlas(int side);

  /// Null when it is new and there is no room for it.
  const Glyph* Find(const std::shared_ptr<FontFace>& face, unsigned index, float pixelsPerEm);

  gl::TextureObject& OnDevice() override;

 private:
  /// A row of glyphs of about one height.
  struct Shelf {
    int bottom;
    int height;
    int used;
  };

  /// The lower-left corner of a free rectangle.
  std::optional<std::pair<int, int>> Reserve(int width, int height);

  std::map<std::tuple<std::shared_ptr<FontFace>, unsigned, float>, Glyph> m_glyphs;
  std::vector<Shelf> m_shelves;
  std::vector<std::uint8_t> m_coverage;
  int m_changedFrom = 0;  ///< The rows that the device has not seen.
  int m_changedTo = 0;
};

}  // namespace engine
