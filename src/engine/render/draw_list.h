#pragma once

#include <optional>
#include <vector>

#include "engine/render/geometry.h"
#include "engine/render/render_state.h"

namespace engine {

class Batcher;
class Camera;
class Material;
class Texture;

/// Triangles to draw. What it points to must stay as it is until the pass has been drawn, which is before
/// anything else runs. Neighbouring items with one material, texture and clip make one draw call.
struct DrawItem {
  const Geometry* geometry = nullptr;
  Matrix4 transform;                   ///< To world space; in the overlay, to screen pixels.
  const Material* material = nullptr;  ///< The default material when null.
  Texture* texture = nullptr;          ///< In place of the material's main texture.
  Color32 tint = kWhite32;             ///< Multiplies the colours of the vertices.
  bool snapToPixels = false;  ///< Puts the origin on the nearest pixel corner, which keeps text sharp.
};

/// Opaque queues are drawn first. Then come sorting layer, sorting order and queue, lowest first; then what
/// is farthest from the camera; then what was added first.
struct DrawOrder {
  int sortingLayer = 0;  ///< An id from `SortingLayer`.
  int sortingOrder = 0;
  int queue = kTransparentQueue;
  Vector3 position;  ///< In world space.
};

/// Gathers what one camera, or the overlay, shows.
class DrawList {
 public:
  /// Null in the overlay.
  const Camera* camera() const { return m_view.camera; }
  /// Whether the camera's culling mask includes an object layer.
  bool Sees(int layer) const { return m_view.cullingMask >> (layer & 31) & 1; }

  /// Starts a group. Its items stay together, in the order in which they are added.
  void BeginGroup(const DrawOrder& order);
  void Add(const DrawItem& item);

  /// Until the matching `PopClip`, confines items to the box on the screen around `area`, within the clips
  /// already in force.
  void PushClip(const Rect& area, const Matrix4& transform);
  void PopClip() { m_clips.pop_back(); }

  // The rest is for the render module.

  struct View {
    const Camera* camera = nullptr;
    unsigned cullingMask = ~0u;
    Matrix4 view;
    Matrix4 viewProjection;
    Rect viewport;  ///< In pixels.
  };

  void Reset(const View& view);
  /// Leaves no group or clip in force, whatever the last drawable did.
  void BeginDrawable();
  void SortInto(Batcher& batcher);

 private:
  struct Group {
    DrawOrder order;
    float distance;
    std::size_t begin;
    std::size_t end;
  };

  struct Entry {
    DrawItem item;
    Rect clip;
  };

  View m_view;
  std::vector<Group> m_groups;
  std::vector<Entry> m_entries;
  std::vector<Rect> m_clips;
  bool m_inGroup = false;
};

/// Mixed into whatever draws geometry of its own: renderers, canvases, panels, consoles.
///
///     void Trail::OnEnable() { StartDrawing(); }
///     void Trail::OnDisable() { StopDrawing(); }
///     void Trail::Draw(DrawList& list) {
///       if (!list.Sees(gameObject()->layer())) return;
///       list.BeginGroup({.sortingOrder = 5, .position = transform()->position()});
///       list.Add({.geometry = &m_geometry, .transform = transform()->localToWorldMatrix()});
///     }
class Drawable {
 public:
  /// Called for each camera that renders.
  virtual void Draw(DrawList&) {}
  /// Called once a frame after all cameras. Coordinates are screen pixels from the bottom left.
  virtual void DrawOverlay(DrawList&) {}

 protected:
  Drawable() = default;
  Drawable(const Drawable&) = delete;
  Drawable& operator=(const Drawable&) = delete;
  ~Drawable() { StopDrawing(); }

  /// Both may be repeated.
  void StartDrawing();
  void StopDrawing();

 private:
  friend class FrameDrawing;
  std::optional<std::size_t> m_place;
};

}  // namespace engine
