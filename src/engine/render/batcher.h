#pragma once

#include "engine/render/draw_list.h"
#include "engine/render/gl/backend.h"
#include "engine/render/shader.h"

namespace engine {

/// Where a point in clip space lands in a viewport.
Vector2 ClipSpaceToPixel(Vector4 point, const Rect& viewport);

/// The whole pixels nearest to the rectangle.
gl::PixelRect ToPixels(const Rect& area);

/// Turns items into draw calls, joining neighbours that share a material, a texture and a clip.
class Batcher {
 public:
  /// Without a surface, draw calls are only counted.
  void Begin(gl::Surface* surface, const Rect& viewport, const Matrix4& viewProjection);
  /// `clip` is in pixels, inside the viewport.
  void Add(const DrawItem& item, const Rect& clip);
  /// Draws what is left, and answers the number of draw calls since `Begin`.
  int End();

 private:
  struct Batch {
    const Material* material = nullptr;
    Texture* texture = nullptr;
    Rect clip;

    friend bool operator==(const Batch&, const Batch&) = default;
  };

  void Append(const DrawItem& item);
  /// The move in world space that takes `point` to the nearest pixel corner.
  Vector3 ToNearestPixel(Vector3 point) const;
  void Flush();
  /// Whether any of the pending triangles' pixels may lie inside the clip; asked only for watched textures.
  bool PendingMeetsClip() const;
  /// False when the shader does not compile.
  bool UseMaterial(Shader& shader) const;
  /// What the default material makes of the pending triangles.
  struct Look {
    bool opaque = false;    ///< It hides all that is behind them.
    bool untinted = false;  ///< It shows their texture as it is.
  };
  Look LookOfPending() const;
  /// A built-in shader, looked up once: a lookup by name would allocate in every frame.
  static Shader& StandIn(Ref<Shader>& kept, std::string_view name);

  gl::Surface* m_surface = nullptr;
  Rect m_viewport;
  Matrix4 m_viewProjection;
  const Material* m_defaultMaterial = nullptr;
  Ref<Shader> m_plainShader;
  Ref<Shader> m_untintedShader;
  Batch m_batch;
  Geometry m_pending;
  int m_drawCalls = 0;
  int m_frame = 0;
};

}  // namespace engine
