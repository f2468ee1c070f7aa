/*
 * Sets up the one lasting app object and passes the Java side's messages and the late update of
 * each frame on to `QVUtils`. `Awake` names the object and then lets `SuperOnAwake` either claim
 * the shared instance or destroy the newcomer.
 */
#include "shell/qv_application.h"

#include "engine/device/device.h"
#include "shell/bridge/native_bridge.h"
#include "shell/qv_sound_2d.h"
#include "shell/utils/capture.h"

namespace playpen {
namespace {

constexpr int kFramesPerSecond = 60;

struct Claim {
  engine::Ref<QVApplication> s_instance;
};

}  // namespace

engine::Ref<QVApplication> QVApplication::AppInstance() {
  return engine::Slot<Claim>().s_instance;
}

void QVApplication::Awake() {
  // The Java side addresses its messages by this name, so it replaces whatever name the object
  // came with.
  SetName(kAppObjectName);
  SuperOnAwake();
}

void QVApplication::SuperOnAwake() {
  // A duplicate leaves before it touches the frame rate, the claim or the sound manager, so the
  // first instance carries on undisturbed.
  if (AppInstance()) {
    engine::Log::Error(
        "KXLibrary: There can be only one instance for QVApplication. This gameObject would be destroyed");
    engine::Destroy(gameObject());
    return;
  }
  engine::Device::SetTargetFrameRate(kFramesPerSecond);
  engine::Slot<Claim>().s_instance = this;
  gameObject()->AddComponent<QVSound2D>();
  // The claim and the sound manager depend on this object, so it has to survive scene changes.
  engine::KeepAcrossScenes(gameObject());
}

void QVApplication::LateUpdate() {
  QVUtils::LateUpdate();
}

void QVApplication::Native_Callback(const std::string& text) {
  QVUtils::Native_Callback(text);
}

void QVApplication::Describe(engine::ClassBuilder<QVApplication>& type) {
  type.StaticProperty("AppInstance", &AppInstance)
      .Event("onApplicationDidEnterBackground", &QVApplication::onApplicationDidEnterBackground)
      .Event("onApplicationWillEnterForeground", &QVApplication::onApplicationWillEnterForeground)
      .Event("onMoreGameEventCallback", &QVApplication::onMoreGameEventCallback)
      .Method("Native_Callback", &QVApplication::Native_Callback)
      .Method("ApplicationDidEnterBackground", &QVApplication::ApplicationDidEnterBackground)
      .Method("ApplicationWillEnterForeground", &QVApplication::ApplicationWillEnterForeground)
      .Method("OnMoreGameEvent", &QVApplication::OnMoreGameEvent);
}

}  // namespace playpen
