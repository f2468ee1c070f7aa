/*
 * Answers questions about the app's channel by calling hooks that other code stores in one shared
 * slot, and falls back to the device's language when no language hook is set.
 */
#include "foundation/channel.h"

#include "engine/core/runtime.h"

namespace playpen::Channel {

using engine::SystemLanguage;

Hooks& hooks() {
  return engine::Slot<Hooks>();
}

SystemLanguage Language() {
  return hooks().language ? hooks().language() : LanguageOfAnswer("");
}

std::string Name() {
  return hooks().name();
}

std::string AppBundleId() {
  return hooks().appBundleId();
}

SystemLanguage LanguageOfAnswer(std::string_view answer) {
  // The match is exact and case-sensitive: "english" gives English, but "English" goes on to the
  // system's language.
  if (answer == "chinese") return SystemLanguage::Chinese;
  if (answer == "english") return SystemLanguage::English;
  switch (engine::Device::systemLanguage()) {
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified:
    case SystemLanguage::ChineseTraditional:
      return SystemLanguage::Chinese;
    default:
      return SystemLanguage::English;
  }
}

}  // namespace playpen::Channel
