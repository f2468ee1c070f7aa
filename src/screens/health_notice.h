#pragma once

#include "engine/widgets/label_widget.h"
#include "foundation/vocabulary.h"

namespace playpen {

/// Sits on the health notice of a widget splash. It picks the channel's splash objects, and shows the notice
/// and the registration lines only in an app that is set up for China.
class HealthNoticeControl : public Component {
 public:
  bool showHealthNotice = false;
  bool showKestoGameCode = false;
  std::string code1;  ///< Approval number.
  std::string code2;  ///< Publication number.
  std::string code3;  ///< Rights holder.
  std::string code4;  ///< Publishing service.
  std::string code5;  ///< Online-culture licence.
  std::string code6;  ///< Filing number.
  Ref<engine::LabelWidget> copyright1Lbl;
  Ref<engine::LabelWidget> copyright2Lbl;
  Ref<engine::LabelWidget> copyright3Lbl;

  static void Describe(ClassBuilder<HealthNoticeControl>& type);

 private:
  void Awake() override;
  void ShowLine(const Ref<engine::LabelWidget>& label, const std::string& left,
                const std::string& right) const;
};

}  // namespace playpen
