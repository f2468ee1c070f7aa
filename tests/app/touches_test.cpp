/*
 * Checks that a touch goes to the toolkit drawn on top at that point: first to a canvas image
 * above a widget block, then to the block once the canvas lies beneath it.
 */
#include "engine/canvas/image.h"
#include "engine/canvas/pointer_events.h"
#include "engine/widgets/touch_camera.h"
#include "support/app_test.h"
#include "support/pixels.h"
#include "support/widget_ui.h"

namespace playpen {
namespace {

using namespace engine;
using BothToolkits = test::AppTest;

TEST_F(BothToolkits, TakeTouchesFromEachOtherWhereTheyAreDrawnOnTop) {
  const auto block = test::AddBlock(InstantiateResource("Prefabs/UIRoot"), test::kRed, {}, {300, 300});
  const auto canvas = Spawn<Canvas>();
  Spawn<Image>(canvas->transform());
  Step();
  EXPECT_FALSE(TouchCamera::Pick(test::OnScreen({0, 0})));
  EXPECT_EQ(TouchCamera::Pick(test::OnScreen({100, 0})), block->gameObject());
  EXPECT_TRUE(EventSystem::Raycast(test::OnScreen({0, 0})));

  const auto behind = test::SpawnPixelCamera();
  // One less than the main camera's depth makes this camera draw first, so the canvas ends up
  // under the block.
  behind->SetDepth(TouchCamera::mainCamera()->depth() - 1);
  canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(behind);
  EXPECT_EQ(TouchCamera::Pick(test::OnScreen({0, 0})), block->gameObject());
  EXPECT_FALSE(EventSystem::Raycast(test::OnScreen({0, 0})));
}

}  // namespace
}  // namespace playpen
