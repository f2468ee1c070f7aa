/*
 * Narrows camera viewports on screens that are too wide and centres them, leaving equal strips at
 * both sides. SetCameraRect treats the scene's cameras together and measures against kWideAspect,
 * while Awake and ResetMainCameraRect fit a single camera to the layout's standard aspect.
 */
#include "toolkit/scene/android_adapter.h"

#include <cmath>

#include "engine/device/screen.h"
#include "engine/render/camera.h"
#include "toolkit/scene/game_shared.h"

namespace playpen {
namespace {

using engine::Camera;

constexpr float kWideAspect = 1.7777778f;

float ScreenAspect() {
  return engine::Screen::size().x / engine::Screen::size().y;
}

Rect Narrowed(const Rect& viewport, float width) {
  // A width of 0.8 starts at 0.1, which leaves 0.1 on either side.
  return {(1 - width) / 2, viewport.y, width, viewport.height};
}

void FitToLayout(const Ref<Camera>& camera) {
  const float fit = AndroidAdapter::GetScreenWidthFit();
  // Starts from the full viewport, so repeated calls do not narrow it further. A fit of 1.25 gives
  // a width of 0.8; at 1 or below the viewport stays as it is.
  if (camera && fit > 1) camera->SetRect(Narrowed({0, 0, 1, 1}, 1 / fit));
}

}  // namespace

float AndroidAdapter::GetScreenWidthFit() {
  return ScreenAspect() / GameShared::s_standardAspectTo;
}

bool AndroidAdapter::IsFullScreen() {
  return ScreenAspect() > kWideAspect;
}

void AndroidAdapter::SetCameraRect() {
  if (!IsFullScreen()) return;
  const Vector2 screen = engine::Screen::size();
  // Rounded down to whole pixels before it becomes a fraction: a 2400 x 1080 screen gives 1920 /
  // 2400 = 0.8.
  const float width = std::trunc(screen.y * kWideAspect) / screen.x;
  for (const auto& camera : Camera::allCameras()) {
    if (camera->name() == "ScreenShot" || camera->name() == "CameraLoading") continue;
    // CameraBg keeps its viewport but is still set to clear to black.
    if (camera->name() != "CameraBg") camera->SetRect(Narrowed(camera->rect(), width));
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(engine::kBlack);
  }
}

void AndroidAdapter::ResetMainCameraRect() {
  FitToLayout(Camera::main());
}

void AndroidAdapter::Awake() {
  const auto camera = GetComponentInChildren<Camera>();
  if (!camera) return;
  camera->SetBackgroundColor(engine::kBlack);
  FitToLayout(camera);
}

void AndroidAdapter::Describe(ClassBuilder<AndroidAdapter>& type) {
  type.Static("GetScreenWidthFit", &AndroidAdapter::GetScreenWidthFit)
      .Static("IsFullScreen", &AndroidAdapter::IsFullScreen)
      .Static("SetCameraRect", &AndroidAdapter::SetCameraRect)
      .Static("ResetMainCameraRect", &AndroidAdapter::ResetMainCameraRect);
}

}  // namespace playpen
