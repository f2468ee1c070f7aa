#pragma once

#include "engine/canvas/graphic.h"
#include "engine/render/text_layout.h"

namespace engine {

/// Shows a text in its rectangle: centred, wrapped, and with the tags b, size and color, unless told
/// otherwise.
class Text : public Graphic {
 public:
  const std::string& text() const { return m_text; }
  void SetText(std::string text) { Restyle(m_text, std::move(text)); }
  /// The default font while there is none.
  const Ref<Font>& font() const { return m_style.font; }
  void SetFont(Ref<Font> font) { Restyle(m_style.font, std::move(font)); }
  float fontSize() const { return m_style.size; }
  void SetFontSize(float size) { Restyle(m_style.size, size); }
  bool bold() const { return m_style.bold; }
  void SetBold(bool bold) { Restyle(m_style.bold, bold); }
  TextAnchor alignment() const { return m_style.alignment; }
  void SetAlignment(TextAnchor alignment) { Restyle(m_style.alignment, alignment); }
  float lineSpacing() const { return m_style.lineSpacing; }
  void SetLineSpacing(float spacing) { Restyle(m_style.lineSpacing, spacing); }
  bool richText() const { return m_style.richText; }
  void SetRichText(bool on) { Restyle(m_style.richText, on); }
  bool wrap() const { return m_style.wrap; }
  void SetWrap(bool on) { Restyle(m_style.wrap, on); }
  TextOverflow overflow() const { return m_style.overflow; }
  void SetOverflow(TextOverflow overflow) { Restyle(m_style.overflow, overflow); }
  const TextStyle& style() const { return m_style; }

  /// The width that it needs to wrap no line, and the height that it needs at its present width.
  float preferredWidth() const { return TextLayout::Measure(m_text, m_style).x; }
  float preferredHeight();

  /// As it is drawn, in its own space.
  const TextLayout& layout();

  Ref<Texture> mainTexture() const override { return m_glyphs; }

  static void Describe(ClassBuilder<Text>& type);

 protected:
  void OnPopulateMesh(Geometry& mesh) override;

 private:
  void Submit(DrawList& list, DrawItem item) override;
  void OnScaleFactorChanged() override { SetVerticesDirty(); }

  template <class T>
  void Restyle(T& value, T to) {
    if (value == to) return;
    value = std::move(to);
    m_layout.reset();
    SetVerticesDirty();
  }

  std::string m_text;
  TextStyle m_style{.alignment = TextAnchor::MiddleCenter};
  /// Kept, so that fading a text does not lay it out again.
  std::optional<TextLayout> m_layout;
  Rect m_layoutArea;
  Ref<Texture> m_glyphs;
};

}  // namespace engine
