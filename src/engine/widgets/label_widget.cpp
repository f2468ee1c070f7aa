/*
 * Keeps a text and its style, and marks the widget as changed when a setter alters them. Nothing
 * is laid out in the setters: BuildMesh makes a new layout from the current text, style and
 * rectangle when it is called.
 */
#include "engine/widgets/label_widget.h"

namespace engine {

// Setting an equal text marks nothing, unlike the style setters, which mark without comparing. The
// comparison has to come before the move.
void LabelWidget::SetText(std::string text) {
  if (text != m_text) MarkChanged();
  m_text = std::move(text);
}

void LabelWidget::SetFont(Ref<Font> font) {
  m_style.font = std::move(font);
  MarkChanged();
}

void LabelWidget::SetFontSize(float size) {
  m_style.size = size;
  MarkChanged();
}

void LabelWidget::SetBold(bool bold) {
  m_style.bold = bold;
  MarkChanged();
}

void LabelWidget::SetAlignment(TextAnchor alignment) {
  m_style.alignment = alignment;
  MarkChanged();
}

void LabelWidget::SetOverflow(TextOverflow overflow) {
  m_style.overflow = overflow;
  MarkChanged();
}

// Measured from text and style alone, without the widget's rectangle.
std::optional<Vector2> LabelWidget::NativeSize() const {
  return TextLayout::Measure(m_text, m_style);
}

Ref<Texture> LabelWidget::BuildMesh(Geometry& mesh, float pixelsPerUnit) {
  // An empty text adds no quads and names no texture.
  if (m_text.empty()) return nullptr;
  return TextLayout(m_text, m_style, localRect()).AddQuads(mesh, kWhite, pixelsPerUnit);
}

void LabelWidget::Describe(ClassBuilder<LabelWidget>& type) {
  constexpr Use kBoth = kSaved | kScript;
  type.Property("text", &LabelWidget::text, &LabelWidget::SetText, kBoth)
      .Property("font", &LabelWidget::font, &LabelWidget::SetFont, kBoth)
      .Property("fontSize", &LabelWidget::fontSize, &LabelWidget::SetFontSize, kBoth)
      .Property("bold", &LabelWidget::bold, &LabelWidget::SetBold, kBoth)
      .Property("alignment", &LabelWidget::alignment, &LabelWidget::SetAlignment, kBoth)
      .Property("overflow", &LabelWidget::overflow, &LabelWidget::SetOverflow, kBoth);
}

}  // namespace engine
