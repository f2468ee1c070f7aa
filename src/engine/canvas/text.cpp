/*
 * Draws text through a layout that is built on demand and kept. The setters drop it by way of
 * `Restyle`, and `layout` also replaces it when the rectangle has changed. Filling the mesh yields
 * the glyph texture that `mainTexture` then hands out.
 */
#include "engine/canvas/text.h"

namespace engine {

float Text::preferredHeight() {
  // Here the kept layout can answer; otherwise the text is measured on each call, from the width
  // alone, so the present height has no part in it.
  if (m_style.overflow == TextOverflow::Overflow) return layout().size().y;
  return TextLayout::Measure(m_text, m_style, area().width).y;
}

// The reference holds only until the layout is next dropped or rebuilt.
const TextLayout& Text::layout() {
  if (!m_layout || m_layoutArea != area()) {
    m_layoutArea = area();
    m_layout.emplace(m_text, m_style, m_layoutArea);
  }
  return *m_layout;
}

void Text::OnPopulateMesh(Geometry& mesh) {
  m_glyphs = layout().AddQuads(mesh, color(), pixelsPerUnit());
}

void Text::Submit(DrawList& list, DrawItem item) {
  item.snapToPixels = true;
  list.Add(item);
}

void Text::Describe(ClassBuilder<Text>& type) {
  constexpr Use kBoth = kSaved | kScript;
  type.Property("text", &Text::text, &Text::SetText, kBoth)
      .Property("font", &Text::font, &Text::SetFont, kBoth)
      .Property("fontSize", &Text::fontSize, &Text::SetFontSize, kBoth)
      .Property("bold", &Text::bold, &Text::SetBold, kBoth)
      .Property("alignment", &Text::alignment, &Text::SetAlignment, kBoth)
      .Property("lineSpacing", &Text::lineSpacing, &Text::SetLineSpacing, kBoth)
      .Property("richText", &Text::richText, &Text::SetRichText, kBoth)
      .Property("wrap", &Text::wrap, &Text::SetWrap, kBoth)
      .Property("overflow", &Text::overflow, &Text::SetOverflow, kBoth)
      .Property("preferredWidth", &Text::preferredWidth)
      .Property("preferredHeight", &Text::preferredHeight);
}

}  // namespace engine
