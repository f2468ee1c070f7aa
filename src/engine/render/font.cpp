/*
 * Supplies the text layout with faces, opening each weight at its first use and keeping it in the
 * font. Installed families go through a map that the fonts of a run share, while a font made from
 * a file's bytes bypasses that map.
 */
#include "engine/render/font.h"

#include <map>

#include "engine/core/class.h"
#include "engine/core/runtime.h"
#include "engine/render/text/font_face.h"

namespace engine {
namespace {

struct SharedFonts {
  Ref<Font> standard;
  /// Fonts of one family share their faces, and with them their glyphs.
  std::map<std::pair<std::string, bool>, std::shared_ptr<FontFace>> installed;
};

std::shared_ptr<FontFace> InstalledFace(const std::string& family, bool bold) {
  auto& face = Slot<SharedFonts>().installed[{family, bold}];
  if (!face) face = FontFace::Installed(family, bold);
  return face;
}

}  // namespace

Font::Font(std::string family, bool bold) : m_family(std::move(family)), m_bold(bold) {
  SetName(m_family);
}

Ref<Font> Font::FromFile(std::string bytes) {
  if (bytes.empty()) throw Error("The font file is empty");
  auto font = New<Font>("");
  font->m_file = std::move(bytes);
  // Opens the regular face at once, so that a damaged file throws here and not in some later
  // layout.
  font->Face(false);
  return font;
}

Ref<Font> Font::defaultFont() {
  Ref<Font>& standard = Slot<SharedFonts>().standard;
  if (!standard) standard = New<Font>();
  return standard;
}

const std::shared_ptr<FontFace>& Font::Face(bool bold) {
  // While the font itself is bold, both requests lead to slot 1.
  bold = bold || m_bold;
  std::shared_ptr<FontFace>& face = m_faces[bold];
  if (!face) face = m_file.empty() ? InstalledFace(m_family, bold) : FontFace::FromBytes(m_file, bold);
  return face;
}

void Font::Describe(ClassBuilder<Font>& type) {
  type.Field("family", &Font::m_family, kSaved).Field("bold", &Font::m_bold, kSaved);
}

}  // namespace engine
