#pragma once

#include "toolkit/scene/paint/renderer_util.h"

namespace playpen::GameShared {

/// Gets the renderer and its verdict.
using OnRendererDrawFinishCall = Delegate<void(Ref<RendererUtil>, int)>;

/// Marks the renderers that `settle` finds finished, and tells `oneFinishCall` of each; `allFinishCall` hears
/// of the one that completes the set. Once all are finished the draggable `tool` can no longer be touched: at
/// once, or if it is still moving, after it has been released three seconds later.
void UtilPaintFinish(const std::vector<Ref<RendererUtil>>& renderers, const PaintFinishSettle& settle,
                     const Ref<GameObject>& tool, bool isMoving,
                     const OnRendererDrawFinishCall& oneFinishCall,
                     const OnRendererDrawFinishCall& allFinishCall);

}  // namespace playpen::GameShared
