#include "app/wiring.h"

#include "content/loading/resources_manager.h"
#include "engine/audio/audio_clip.h"
#include "foundation/channel.h"
#include "shell/bridge/channel.h"
#include "shell/bridge/phone_info.h"
#include "shell/hooks.h"

namespace playpen {
namespace {

void WireChannel() {
  Channel::hooks() = {.language = &QVChannelUtils::GetLanguageByChannel,
                      .name = &QVUtils::GetChannelName,
                      .appBundleId = &QVUtils::GetAppBundleID};
}

void WireSound() {
  shellHooks().LoadClip = [](const std::string& path) {
    return ResourcesManager::LoadByRelativePath(engine::ClassOf<engine::AudioClip>(), path)
        .As<engine::AudioClip>();
  };
}

}  // namespace

void Wire() {
  WireChannel();
  WireSound();
}

}  // namespace playpen
