/*
 * Puts every renderer to the settle rule, marks and reports those that have just finished, and
 * once none is unfinished retires the tool and reports the completed set. A moving tool is
 * released later by a timer on it.
 */
#include "toolkit/scene/paint/paint_finish.h"

#include "engine/physics/collider.h"
#include "toolkit/scene/game_utils/drag.h"
#include "toolkit/scene/game_utils/objects.h"
#include "toolkit/scene/timing/schedule.h"

namespace playpen::GameShared {
namespace {

constexpr float kReleaseDelay = 3;

void RetireTool(const Ref<GameObject>& tool, bool isMoving) {
  if (!isMoving) {
    GameUtils::EnableBehaviour<engine::BoxCollider>(tool, false);
    Schedule::stopAllSchedule(tool);
  } else if (!tool->GetComponent<Schedule>()) {
    // A `Schedule` already on the tool keeps this from running, so repeated calls while it moves
    // do not pile up timers.
    Schedule::scheduleOnce(
        tool, [tool](float) { GameUtils::SetPressFalse(tool, false, true); }, kReleaseDelay);
  }
}

}  // namespace

void UtilPaintFinish(const std::vector<Ref<RendererUtil>>& renderers, const PaintFinishSettle& settle,
                     const Ref<GameObject>& tool, bool isMoving,
                     const OnRendererDrawFinishCall& oneFinishCall,
                     const OnRendererDrawFinishCall& allFinishCall) {
  if (renderers.empty()) return;
  bool allFinished = true;
  Ref<RendererUtil> latest;
  // A copy, as the callback may change the list.
  for (const auto& renderer : std::vector(renderers)) {
    if (!renderer) continue;
    const int verdict = settle.GetFinishUtil(renderer, isMoving);
    // A renderer that finished earlier gives -1, which does not hold the set back: verdicts -1 and
    // 1 complete it, -1 and 0 do not.
    if (verdict == PaintFinishSettle::s_notFinish) allFinished = false;
    if (verdict != PaintFinishSettle::s_finish) continue;
    renderer->DrawFinish = true;
    latest = renderer;
    oneFinishCall(renderer, verdict);
  }
  if (!allFinished) return;
  if (tool) RetireTool(tool, isMoving);
  // `latest` is set only by a finish in this very call, so later calls on a completed set stay
  // silent.
  if (latest) allFinishCall(latest, PaintFinishSettle::s_finish);
}

}  // namespace playpen::GameShared
