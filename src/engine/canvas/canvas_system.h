#pragma once

#include "engine/canvas/canvas.h"
#include "engine/canvas/pointer_dispatch.h"

namespace engine {

/// The graphics of a root canvas in the order of its tree, each with what it inherits. It is used at once and
/// never kept, so it holds plain pointers.
struct CanvasContents {
  static constexpr int kNoMask = -1;

  struct Context {
    const Canvas* sorting = nullptr;  ///< The canvas whose layer and order count.
    float alpha = 1;
    bool blocksRaycasts = true;
    int mask = kNoMask;  ///< The innermost, as an index into `masks`.
  };

  struct Entry {
    Graphic* graphic;
    Context context;
  };

  struct Mask {
    const RectTransform* area;
    int outer;
  };

  std::vector<Entry> graphics;
  std::vector<Mask> masks;
};

/// The run's enabled canvases: fits them to the screen, and finds what a finger is on.
class CanvasSystem {
 public:
  CanvasSystem();

  void Add(Canvas* canvas) { m_canvases.emplace_back(canvas); }
  void Remove(const Canvas* canvas);

  /// Valid until the next call.
  const CanvasContents& ContentsOf(const Canvas& root);

  /// The topmost graphic that takes touches at a screen point.
  Ref<Graphic> Raycast(Vector2 screenPoint);

  PointerDispatch pointers;

 private:
  void FitAll();
  void Collect(const Transform& node, CanvasContents::Context context);
  bool IsHit(const CanvasContents::Entry& entry, Vector2 screenPoint, const Ref<Camera>& camera) const;

  std::vector<WeakRef<Canvas>> m_canvases;  ///< In the order in which they began to draw.
  CanvasContents m_contents;
};

}  // namespace engine
