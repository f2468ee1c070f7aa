/*
 * Draws an animated skeleton as a canvas graphic. Update advances the pose, and Submit turns each
 * part of it into one draw item, based on the one that it is given, so that other settings of the
 * item carry over.
 */
#include "engine/animation/canvas_skeleton.h"

namespace engine {

void CanvasSkeleton::Awake() {
  Graphic::Awake();
  Initialize(false);
}

void CanvasSkeleton::Update() {
  Advance(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void CanvasSkeleton::SetNativeSize() {
  if (valid()) ResizeTo(skeleton()->CalculateBounds().size);
}

void CanvasSkeleton::Submit(DrawList& list, DrawItem item) {
  if (!valid()) return;
  // Noted before the loop, which reuses the item: after the first part its material may no longer
  // be null.
  const bool hasOwnMaterial = item.material != nullptr;
  item.tint = item.tint * ToColor32(color());
  for (const Skeleton::Part& part : skeleton()->BuildParts()) {
    if (!overrideTexture) skeleton()->asset()->ReloadPage(*part.material);
    item.geometry = &part.geometry;
    item.texture = overrideTexture ? overrideTexture.get() : part.material->mainTexture().get();
    if (!hasOwnMaterial) item.material = part.material.get();
    list.Add(item);
  }
}

void CanvasSkeleton::Describe(ClassBuilder<CanvasSkeleton>& type) {
  DescribeSkeleton(type);
  DescribeAnimation(type);
  type.Field("unscaledTime", &CanvasSkeleton::unscaledTime)
      .Field("overrideTexture", &CanvasSkeleton::overrideTexture);
}

}  // namespace engine
