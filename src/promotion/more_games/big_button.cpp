/*
 * Shows the lettering of a more-games entry in Chinese or in English, to suit the app's language.
 * The canvas version announces its creation and its destruction through QVUtils, while the widget
 * version asks QVChannelUtils whether to show anything.
 */
#include "promotion/more_games/big_button.h"

#include "foundation/i18n.h"
#include "screens/controls.h"
#include "shell/bridge/channel.h"
#include "shell/bridge/native_bridge.h"

namespace playpen {

using controls::SetShown;

void ShowPictureOfLanguage(const Ref<Component>& zh, const Ref<Component>& en) {
  // Either picture may be absent. With only the Chinese one set, other languages show no
  // lettering.
  if (zh) SetShown(zh, I18N::isChinese());
  if (en) SetShown(en, !I18N::isChinese());
}

void MoreGameBigButton::Awake() {
  QVUtils::InvokeMoreGameEvent(true);
}

void MoreGameBigButton::OnDestroy() {
  QVUtils::InvokeMoreGameEvent(false);
}

void MoreGameBigButton::Describe(ClassBuilder<MoreGameBigButton>& type) {
  type.Field("zh", &MoreGameBigButton::zh, kSaved).Field("en", &MoreGameBigButton::en, kSaved);
}

void NEXOMoreGameBigButton::Start() {
  ShowPictureOfLanguage(zh, en);
  // Comes after the choice of language, so that hiding both pictures has the last word.
  if (QVChannelUtils::IsAllowMoreGame()) return;
  if (zh) SetShown(zh, false);
  if (en) SetShown(en, false);
}

void NEXOMoreGameBigButton::Describe(ClassBuilder<NEXOMoreGameBigButton>& type) {
  type.Field("zh", &NEXOMoreGameBigButton::zh, kSaved).Field("en", &NEXOMoreGameBigButton::en, kSaved);
}

}  // namespace playpen
