/*
 * Keeps the list of enabled cameras and converts between screen, viewport and world space. The
 * conversions rest on one chain: the target's size and the rectangle give pixelRect, that gives
 * the aspect, and the aspect gives the size of the view at a distance. Screen and world points are
 * converted by way of viewport fractions. None of this is cached, so a changed setting or target
 * counts from the next call.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>

#include "engine/core/class.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/frame_drawing.h"
#include "engine/render/graphics.h"

namespace engine {
namespace {

constexpr Vector2 kViewportCenter(0.5f);

}  // namespace

Ref<Camera> Camera::main() {
  // The list is taken as it stands, without regard to depth, and entries whose camera is gone are
  // skipped.
  for (const WeakRef<Camera>& camera : Slot<FrameDrawing>().cameras) {
    if (camera && camera.get()->gameObject()->tag() == "MainCamera") return camera.Lock();
  }
  return nullptr;
}

std::vector<Ref<Camera>> Camera::allCameras() {
  std::vector<Ref<Camera>> cameras;
  for (const WeakRef<Camera>& camera : Slot<FrameDrawing>().cameras) {
    if (camera) cameras.push_back(camera.Lock());
  }
  // A stable sort leaves cameras of equal depth in the order of the list.
  std::ranges::stable_sort(cameras, {}, [](const Ref<Camera>& camera) { return camera->depth(); });
  return cameras;
}

void Camera::OnEnable() {
  Slot<FrameDrawing>().cameras.emplace_back(this);
}

void Camera::OnDisable() {
  std::erase_if(Slot<FrameDrawing>().cameras,
                [this](const WeakRef<Camera>& camera) { return camera.get() == this; });
}

Rect Camera::pixelRect() const {
  const Vector2 whole = Graphics::AreaOf(targetTexture()).size();
  const Rect visible = rect().Intersection({0, 0, 1, 1});
  if (visible.isEmpty()) return {};
  // Corners are rounded instead of sizes, so neighbouring viewports meet without a gap. On a
  // target 101 wide, rectangles from 0 to 0.4 and from 0.4 to 1 both put the shared edge at 40 and
  // get widths of 40 and 61.
  return Rect::FromCorners(glm::round(visible.min() * whole), glm::round(visible.max() * whole));
}

float Camera::aspect() const {
  const Rect pixels = pixelRect();
  // An empty viewport answers 1, which avoids a division by zero here and in the projection.
  return pixels.isEmpty() ? 1 : pixels.width / pixels.height;
}

Vector2 Camera::ViewSizeAt(float distance) const {
  // Only perspective depends on the distance: 60 degrees at distance 10 give 10 * tan(30°), about
  // 5.77, as half the height. An orthographic size of 5 with an aspect of 2 sees 20 by 10 at any
  // distance.
  const float halfHeight =
      orthographic() ? orthographicSize() : distance * std::tan(fieldOfView() * kDegreesToRadians / 2);
  return Vector2(aspect(), 1) * halfHeight * 2.f;
}

Matrix4 Camera::worldToCameraMatrix() const {
  const Quaternion back = Inverse(transform()->rotation());
  // The position is negated and turned back first, because the composed matrix rotates before it
  // translates. The scale is fixed at 1, so the object's own never reaches the view.
  return ComposeMatrix(back * -transform()->position(), back, Vector3(1));
}

Matrix4 Camera::projectionMatrix() const {
  const Vector2 half = ViewSizeAt(nearClipPlane()) / 2.f;
  // The left-handed forms match the view matrix, which leaves +z ahead of the camera. Both map
  // depth to the range from -1 to 1.
  if (orthographic())
    return glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearClipPlane(), farClipPlane());
  return glm::perspectiveLH_NO(fieldOfView() * kDegreesToRadians, aspect(), nearClipPlane(), farClipPlane());
}

Vector3 Camera::ScreenToViewportPoint(Vector3 point) const {
  const Rect pixels = pixelRect();
  // The z is divided by 1 and so stays a distance. With a viewport 200 wide that starts at pixel
  // 100, x 150 becomes 0.25.
  return SafeDivide(point - Vector3(pixels.min(), 0), {pixels.size(), 1});
}

Vector3 Camera::ViewportToScreenPoint(Vector3 point) const {
  const Rect pixels = pixelRect();
  return {pixels.min() + Vector2(point) * pixels.size(), point.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 point) const {
  const Vector3 local((Vector2(point) - kViewportCenter) * ViewSizeAt(point.z), point.z);
  return transform()->position() + transform()->rotation() * local;
}

Vector3 Camera::WorldToViewportPoint(Vector3 point) const {
  const Vector3 local = Inverse(transform()->rotation()) * (point - transform()->position());
  // In perspective the view size is zero at z 0, hence the guarded division. Behind the camera it
  // is negative, which mirrors x and y about the centre.
  return SafeDivide(local, {ViewSizeAt(local.z), 1}) + Vector3(kViewportCenter, 0);
}

Ray Camera::ViewportPointToRay(Vector2 point) const {
  // The slope is the sideways offset at distance 1. It is zero for an orthographic camera, whose
  // rays all run parallel to its axis.
  const Vector2 slope = orthographic() ? Vector2() : (point - kViewportCenter) * ViewSizeAt(1);
  return {ViewportToWorldPoint({point, nearClipPlane()}),
          transform()->rotation() * Normalized(Vector3(slope, 1))};
}

void Camera::Render() {
  RenderInto(targetTexture());
}

void Camera::RenderInto(Ref<RenderTexture> target) {
  // After the swap `target` holds the old texture until it is put back below. Meanwhile pixelRect
  // and aspect, which read the setting, measure the temporary target.
  std::swap(m_settings.targetTexture, target);
  Guarded(*this, "Render", [this] {
    Graphics::OnBeforeCameraRender()();
    Slot<FrameDrawing>().DrawCamera(*this);
  });
  m_settings.targetTexture = target;
}

void Camera::Describe(ClassBuilder<Camera>& type) {
  // Settings that CopyFrom takes over carry both flags, while values derived from them, such as
  // pixelRect, have no setter. ScreenPointToRay is listed a second time for callers that pass a
  // Vector3, whose z is ignored.
  constexpr Use kBoth = kSaved | kScript;
  type.StaticProperty("main", &Camera::main)
      .StaticProperty("allCameras", &Camera::allCameras)
      .Property("orthographic", &Camera::orthographic, &Camera::SetOrthographic, kBoth)
      .Property("orthographicSize", &Camera::orthographicSize, &Camera::SetOrthographicSize, kBoth)
      .Property("fieldOfView", &Camera::fieldOfView, &Camera::SetFieldOfView, kBoth)
      .Property("nearClipPlane", &Camera::nearClipPlane, &Camera::SetNearClipPlane, kBoth)
      .Property("farClipPlane", &Camera::farClipPlane, &Camera::SetFarClipPlane, kBoth)
      .Property("depth", &Camera::depth, &Camera::SetDepth, kBoth)
      .Property("rect", &Camera::rect, &Camera::SetRect, kBoth)
      .Property("clearFlags", &Camera::clearFlags, &Camera::SetClearFlags, kBoth)
      .Property("backgroundColor", &Camera::backgroundColor, &Camera::SetBackgroundColor, kBoth)
      .Property("cullingMask", &Camera::cullingMask, &Camera::SetCullingMask, kBoth)
      .Property("targetTexture", &Camera::targetTexture, &Camera::SetTargetTexture, kBoth)
      .Property("pixelRect", &Camera::pixelRect)
      .Property("pixelWidth", &Camera::pixelWidth)
      .Property("pixelHeight", &Camera::pixelHeight)
      .Property("aspect", &Camera::aspect)
      .Method("CopyFrom", &Camera::CopyFrom)
      .Method("ScreenToViewportPoint", &Camera::ScreenToViewportPoint)
      .Method("ViewportToScreenPoint", &Camera::ViewportToScreenPoint)
      .Method("ViewportToWorldPoint", &Camera::ViewportToWorldPoint)
      .Method("WorldToViewportPoint", &Camera::WorldToViewportPoint)
      .Method("ScreenToWorldPoint", &Camera::ScreenToWorldPoint)
      .Method("WorldToScreenPoint", &Camera::WorldToScreenPoint)
      .Method("ViewportPointToRay", &Camera::ViewportPointToRay)
      .Method("ScreenPointToRay", &Camera::ScreenPointToRay)
      .Method("ScreenPointToRay",
              [](Camera& camera, Vector3 point) { return camera.ScreenPointToRay(point); })
      .Method("Render", &Camera::Render);
}

}  // namespace engine
