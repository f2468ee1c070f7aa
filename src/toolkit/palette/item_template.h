#pragma once

#include <optional>

#include "engine/core/object.h"

namespace playpen {

/// One palette item, read from a line whose positions are separated by "|"; see docs/content/palettes.md.
/// Fields without a comment are only carried for the scripts.
class ScrollItemTemplateData : public engine::Object {
 public:
  /// Missing positions keep their defaults. Throws when the price is no whole number.
  explicit ScrollItemTemplateData(const std::optional<std::string>& tempString);

  std::string key;  ///< Names the item in the questions about coins.
  std::string Type;
  bool CanDrag = false;  ///< A drag across the list takes it out of the palette.
  bool IsPaintbrush = false;
  std::string filePath;  ///< The picture's folder, or its atlas.
  std::string Icon;      ///< The picture's file, or its sprite.
  std::string IconDrag;  ///< When set, dragging out leaves a copy in the cell.
  bool CanMultipleChoice = false;
  std::string LockType;
  bool CanGetFree = false;   ///< It is won rather than bought, so its price is not read.
  int GoldCosted = 0;        ///< The price in coins.
  std::string IconScale;     ///< "x,y" factors of the picture's size; empty fits it into the limit box.
  std::string IconPosition;  ///< "x,y" in the cell.
  std::string FrameAlpha;    ///< A number, or empty.
  std::string TipsIconScale;
  std::string TipsIconPosition;
  std::string PointName;
  std::string TemplateString;  ///< The line that it was made from.

  static void Describe(engine::ClassBuilder<ScrollItemTemplateData>& type);
};

}  // namespace playpen
