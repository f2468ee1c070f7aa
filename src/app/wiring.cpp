#include "app/wiring.h"

#include "content/loading/resources_manager.h"
#include "engine/audio/audio_clip.h"
#include "engine/canvas/pointer_events.h"
#include "engine/widgets/touch_camera.h"
#include "foundation/channel.h"
#include "promotion/promote_manager.h"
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
  shellHooks().ClipSearched = [](const std::string& path) {
    return ResourcesManager::Searched(ResourcesManager::SUBGAME_RESOURCES_DIRECTORY() + path);
  };
}

/// A popup on a canvas keeps touches from the game behind it, and widgets keep them from a canvas below.
void WireTouches() {
  engine::TouchCamera::IsCovered() = &engine::EventSystem::Covers;
  engine::EventSystem::OtherUI() = &engine::TouchCamera::PickingCamera;
}

/// While the app quits there is no client any more.
void WirePromotion() {
  shellHooks().InitPromote = [] {
    if (const auto client = PromoteManager::Instance()) client->DoInit();
  };
  shellHooks().IsMoreGameEnabled = [] {
    const auto client = PromoteManager::Instance();
    return client && client->isMoreGameEnabled();
  };
}

}  // namespace

void Wire() {
  WireTouches();
  WireChannel();
  WireSound();
  WirePromotion();
}

}  // namespace playpen
