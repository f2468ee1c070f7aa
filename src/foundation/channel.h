#pragma once

#include <string>
#include <string_view>

#include "engine/core/delegate.h"
#include "engine/device/device.h"

/// What the phone's side says about the app and its distribution channel. The bridge to it lives in a later
/// folder, so the app sets these hooks when it starts.
namespace playpen::Channel {

struct Hooks {
  engine::Delegate<engine::SystemLanguage()> language;
  engine::Delegate<std::string()> name;
  engine::Delegate<std::string()> appBundleId;
};

Hooks& hooks();

/// Chinese or English. Without a hook, by the system's language.
engine::SystemLanguage Language();

/// Empty without a hook.
std::string Name();
std::string AppBundleId();

/// The language that the channel's answer stands for: "chinese", "english", or else the system's choice of
/// those two.
engine::SystemLanguage LanguageOfAnswer(std::string_view answer);

}  // namespace playpen::Channel
