/*
 * Prepares a splash screen once, in `Awake`: it first switches the scene's splash objects by
 * channel, then hides its own object unless the notice is enabled and the language is Chinese.
 * After that it fills or hides three label lines, each built from a pair of saved texts.
 */
#include "screens/health_notice.h"

#include "foundation/i18n.h"
#include "shell/bridge/phone_info.h"

namespace playpen {
namespace {

void ChooseSplash() {
  const bool ownSplash = QVUtils::GetChannelName() == "HUAWEI";
  // All are found before any is hidden, as one may hold another.
  const std::pair<Ref<GameObject>, bool> choices[] = {{GameObject::Find("healthBlack"), !ownSplash},
                                                      {GameObject::Find("Splash"), !ownSplash},
                                                      {GameObject::Find("Splash_"), ownSplash}};
  // On the channel tested above, `healthBlack` and `Splash` go off and `Splash_` comes on;
  // elsewhere it is the reverse. An object that is not found is skipped.
  for (const auto& [object, shown] : choices) {
    if (object) object->SetActive(shown);
  }
}

}  // namespace

void HealthNoticeControl::Awake() {
  ChooseSplash();
  if (!showHealthNotice || LanguageName(Settings()->Language) != "chinese") gameObject()->SetActive(false);
  ShowLine(copyright1Lbl, code1, code2);
  ShowLine(copyright2Lbl, code3, code4);
  ShowLine(copyright3Lbl, code5, code6);
}

void HealthNoticeControl::ShowLine(const Ref<engine::LabelWidget>& label, const std::string& left,
                                   const std::string& right) const {
  // A label left unassigned is skipped. With the flag off, the label's object is hidden rather
  // than given an empty text.
  if (!label) return;
  if (showKestoGameCode) {
    label->SetText(left + " " + right);
  } else {
    label->gameObject()->SetActive(false);
  }
}

void HealthNoticeControl::Describe(ClassBuilder<HealthNoticeControl>& type) {
  using Self = HealthNoticeControl;
  type.Field("showHealthNotice", &Self::showHealthNotice, kSaved)
      .Field("showKestoGameCode", &Self::showKestoGameCode, kSaved)
      .Field("code1", &Self::code1, kSaved)
      .Field("code2", &Self::code2, kSaved)
      .Field("code3", &Self::code3, kSaved)
      .Field("code4", &Self::code4, kSaved)
      .Field("code5", &Self::code5, kSaved)
      .Field("code6", &Self::code6, kSaved)
      .Field("copyright1Lbl", &Self::copyright1Lbl, kSaved)
      .Field("copyright2Lbl", &Self::copyright2Lbl, kSaved)
      .Field("copyright3Lbl", &Self::copyright3Lbl, kSaved);
}

}  // namespace playpen
