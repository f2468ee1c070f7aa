#pragma once

#include "engine/render/texture.h"
#include "engine/scene/component.h"

namespace engine {

enum class CameraClearFlags { SolidColor = 2, Depth = 3, Nothing = 4 };

/// Draws what lies along its object's +z axis, whatever the object's scale. Enabled cameras draw every frame,
/// lowest depth first.
///
/// Screen points are pixels from the bottom left of the screen, or of the target texture; viewport points run
/// from (0, 0) to (1, 1) over the camera's rectangle. The z of both is the distance ahead of the camera.
class Camera : public Component {
 public:
  /// The first enabled camera whose object has the tag "MainCamera".
  static Ref<Camera> main();
  /// The enabled cameras, lowest depth first.
  static std::vector<Ref<Camera>> allCameras();

  bool orthographic() const { return m_settings.orthographic; }
  void SetOrthographic(bool orthographic) { m_settings.orthographic = orthographic; }
  /// Half the height that an orthographic camera sees.
  float orthographicSize() const { return m_settings.orthographicSize; }
  void SetOrthographicSize(float size) { m_settings.orthographicSize = size; }
  /// From bottom to top, in degrees.
  float fieldOfView() const { return m_settings.fieldOfView; }
  void SetFieldOfView(float degrees) { m_settings.fieldOfView = degrees; }
  float nearClipPlane() const { return m_settings.nearClipPlane; }
  void SetNearClipPlane(float distance) { m_settings.nearClipPlane = distance; }
  float farClipPlane() const { return m_settings.farClipPlane; }
  void SetFarClipPlane(float distance) { m_settings.farClipPlane = distance; }

  float depth() const { return m_settings.depth; }
  void SetDepth(float depth) { m_settings.depth = depth; }
  /// The viewport, in fractions of the screen or the target texture.
  const Rect& rect() const { return m_settings.rect; }
  void SetRect(const Rect& rect) { m_settings.rect = rect; }
  CameraClearFlags clearFlags() const { return m_settings.clearFlags; }
  void SetClearFlags(CameraClearFlags flags) { m_settings.clearFlags = flags; }
  const Color& backgroundColor() const { return m_settings.backgroundColor; }
  void SetBackgroundColor(const Color& color) { m_settings.backgroundColor = color; }
  /// One bit for each object layer that it draws.
  int cullingMask() const { return m_settings.cullingMask; }
  void SetCullingMask(int mask) { m_settings.cullingMask = mask; }
  /// Without one it draws on the screen.
  const Ref<RenderTexture>& targetTexture() const { return m_settings.targetTexture; }
  void SetTargetTexture(Ref<RenderTexture> target) { m_settings.targetTexture = std::move(target); }

  /// Takes over all of the above.
  void CopyFrom(const Camera& other) { m_settings = other.m_settings; }

  /// The viewport in whole pixels.
  Rect pixelRect() const;
  int pixelWidth() const { return pixelRect().width; }
  int pixelHeight() const { return pixelRect().height; }
  float aspect() const;

  /// The width and height that it sees at a distance.
  Vector2 ViewSizeAt(float distance) const;
  Matrix4 worldToCameraMatrix() const;
  Matrix4 projectionMatrix() const;

  Vector3 ScreenToViewportPoint(Vector3 point) const;
  Vector3 ViewportToScreenPoint(Vector3 point) const;
  Vector3 ViewportToWorldPoint(Vector3 point) const;
  Vector3 WorldToViewportPoint(Vector3 point) const;
  Vector3 ScreenToWorldPoint(Vector3 point) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(point));
  }
  Vector3 WorldToScreenPoint(Vector3 point) const {
    return ViewportToScreenPoint(WorldToViewportPoint(point));
  }

  /// Rays start on the near plane.
  Ray ViewportPointToRay(Vector2 point) const;
  Ray ScreenPointToRay(Vector2 point) const { return ViewportPointToRay(ScreenToViewportPoint({point, 0})); }

  /// Draws inside the call, whether or not it is enabled.
  void Render();
  /// The same into `target`, leaving `targetTexture` as it was.
  void RenderInto(Ref<RenderTexture> target);

  static void Describe(ClassBuilder<Camera>& type);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Settings {
    bool orthographic = false;
    float orthographicSize = 5;
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;
    Rect rect{0, 0, 1, 1};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor = kClear;
    int cullingMask = -1;
    Ref<RenderTexture> targetTexture;
  };

  Settings m_settings;
};

}  // namespace engine
