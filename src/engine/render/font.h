#pragma once

#include <memory>

#include "engine/core/object.h"

namespace engine {

class FontFace;

/// A typeface in a regular and a bold weight: an installed family, or a TrueType or OpenType file. Nothing is
/// opened until a text is laid out in it. Characters that it lacks come from the default font.
class Font : public Object {
 public:
  /// The installed family that the default font uses; it holds English and Chinese.
  static constexpr const char* kDefaultFamily = "Noto Sans CJK SC";

  /// With `bold`, all text in this font is bold.
  explicit Font(std::string family = kDefaultFamily, bool bold = false);

  /// Throws for a damaged file.
  static Ref<Font> FromFile(std::string bytes);
  static Ref<Font> defaultFont();

  /// For the text layout.
  const std::shared_ptr<FontFace>& Face(bool bold);

  static void Describe(ClassBuilder<Font>& type);

 private:
  std::string m_family;
  bool m_bold;
  std::string m_file;
  std::shared_ptr<FontFace> m_faces[2];  ///< Regular, bold.
};

}  // namespace engine
