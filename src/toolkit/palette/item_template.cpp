/*
 * Turns one line of template text into typed fields and publishes them to the scripts. The
 * constructor splits the line at "|" and hands the pieces to Fill, which walks the fields in
 * argument order and converts each piece by its field's type through String2Type.
 */
#include "toolkit/palette/item_template.h"

#include "toolkit/palette/script_queries.h"
#include "toolkit/scene/game_utils/text.h"

namespace playpen {

using namespace engine;

namespace {

// The type of `to` picks the conversion. An index past the end leaves the field's default, so
// short lines are valid.
template <class T>
void Agreement(T& to, const std::vector<std::string>& list, std::size_t index) {
  if (index < list.size()) Lua2CsAgreement::String2Type(to, list[index]);
}

/// Gives each field the next position.
template <class... Field>
void Fill(const std::vector<std::string>& positions, Field&... fields) {
  // The comma fold runs from left to right, so the order of the arguments is the file format: a
  // field added in the middle would shift those after it.
  std::size_t index = 0;
  (Agreement(fields, positions, index++), ...);
}

}  // namespace

ScrollItemTemplateData::ScrollItemTemplateData(const std::optional<std::string>& tempString)
    : TemplateString(tempString.value_or("")) {
  std::vector<std::string> positions;
  GameUtils::DisassembleString(TemplateString, positions, "|");
  // Takes up position 9, counted from 0, and is dropped; without it CanGetFree would read position
  // 9 instead of 10.
  std::string reserved;
  Fill(positions, key, Type, CanDrag, IsPaintbrush, filePath, Icon, IconDrag, CanMultipleChoice, LockType,
       reserved, CanGetFree, GoldCosted, IconScale, IconPosition, FrameAlpha, TipsIconScale, TipsIconPosition,
       PointName);
}

void ScrollItemTemplateData::Describe(ClassBuilder<ScrollItemTemplateData>& type) {
  using Self = ScrollItemTemplateData;
  type.Constructor<std::optional<std::string>>()
      .Field("key", &Self::key)
      .Field("Type", &Self::Type)
      .Field("CanDrag", &Self::CanDrag)
      .Field("IsPaintbrush", &Self::IsPaintbrush)
      .Field("filePath", &Self::filePath)
      .Field("Icon", &Self::Icon)
      .Field("IconDrag", &Self::IconDrag)
      .Field("CanMultipleChoice", &Self::CanMultipleChoice)
      .Field("LockType", &Self::LockType)
      .Field("CanGetFree", &Self::CanGetFree)
      .Field("GoldCosted", &Self::GoldCosted)
      .Field("IconScale", &Self::IconScale)
      .Field("IconPosition", &Self::IconPosition)
      .Field("FrameAlpha", &Self::FrameAlpha)
      .Field("TipsIconScale", &Self::TipsIconScale)
      .Field("TipsIconPosition", &Self::TipsIconPosition)
      .Field("PointName", &Self::PointName)
      .Field("TemplateString", &Self::TemplateString);
}

}  // namespace playpen
