#pragma once

#include <array>

#include "screens/base_panel.h"

namespace playpen {

/// The parental gate: it spells out three digits, and only someone who can read them gets through.
class ParentControlScript : public BasePanel {
 public:
  static constexpr int kLength = 3;
  using Digits = std::array<int, kLength>;

  /// Called with true when the panel has closed after the right entry, and never otherwise.
  Delegate<void(bool)> OnValidated;
  Ref<Text> title1;
  Ref<Text> title2;
  std::vector<Ref<Text>> displayText;  ///< One slot for each digit of the entry.
  std::vector<Ref<Graphic>> numBtns;   ///< Each is named by its digit.
  Ref<Text> targetTexts;

  void Show(bool isChinese, const Ref<Transform>& tran);

  static Digits GenerateNums();
  /// A space for an empty slot.
  std::string GetDisplay(int inx) const;
  bool ValidateInput(const std::string& input) const;

  static void Describe(ClassBuilder<ParentControlScript>& type);

 private:
  static constexpr int kEmpty = -1;
  static constexpr Digits kNoEntry{kEmpty, kEmpty, kEmpty};

  Routine PanelStart() override;
  void OnDigit(int digit);
  void Pass();
  Routine Refuse();
  void ClearEntry();

  Digits targetNums{};
  Digits displayNums = kNoEntry;
  int clickCount = 0;
  Routine m_refusal;
};

namespace ParentControlManager {

/// `renderCanvas` and `tran`, the origin, may be nothing.
Ref<ParentControlScript> Show(bool isLandscape, const Delegate<void(bool)>& onValidated,
                              const Ref<Canvas>& renderCanvas, const Ref<Transform>& tran);

}  // namespace ParentControlManager
}  // namespace playpen
