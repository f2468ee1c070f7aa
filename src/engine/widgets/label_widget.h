#pragma once

#include "engine/render/text_layout.h"
#include "engine/widgets/widget.h"

namespace engine {

/// Shows a text in its rectangle: centred, wrapped and shrunk to fit, unless told otherwise.
class LabelWidget : public Widget {
 public:
  const std::string& text() const { return m_text; }
  void SetText(std::string text);

  /// The default font when there is none.
  Ref<Font> font() const { return m_style.font; }
  void SetFont(Ref<Font> font);
  float fontSize() const { return m_style.size; }
  void SetFontSize(float size);
  bool bold() const { return m_style.bold; }
  void SetBold(bool bold);
  TextAnchor alignment() const { return m_style.alignment; }
  void SetAlignment(TextAnchor alignment);
  TextOverflow overflow() const { return m_style.overflow; }
  void SetOverflow(TextOverflow overflow);

  static void Describe(ClassBuilder<LabelWidget>& type);

 private:
  std::optional<Vector2> NativeSize() const override;
  Ref<Texture> BuildMesh(Geometry& mesh, float pixelsPerUnit) override;
  bool IsText() const override { return true; }

  std::string m_text;
  TextStyle m_style{.size = 32, .alignment = TextAnchor::MiddleCenter, .overflow = TextOverflow::Shrink};
};

}  // namespace engine
