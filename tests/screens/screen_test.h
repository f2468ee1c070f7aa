#pragma once

#include "engine/asset/resources.h"
#include "engine/core/calendar.h"
#include "engine/device/device.h"
#include "screens/controls.h"
#include "shell/bridge/native_actions.h"
#include "support/app_test.h"

namespace test {

/// A run with a camera that sees ten world units from top to bottom, and a canvas that it draws, scaled as
/// the sample's menu is: from the landscape design, in every shape, so that all of it shows.
class ScreenTest : public AppTest {
 protected:
  void PrepareRun() override {
    AppTest::PrepareRun();
    engine::Calendar::Set(today);
    engine::Device::SetSystemLanguage(chinese ? engine::SystemLanguage::Chinese
                                              : engine::SystemLanguage::English);
    const engine::Vector2 size = screenSize.x > 0 ? screenSize
                                 : landscape      ? engine::Vector2(1363, 768)
                                                  : engine::Vector2(768, 1363);
    SetScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
    camera = InstantiateJson(R"({"tag": "MainCamera", "position": [0, 0, -10],
        "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 5}]})")
                 ->GetComponent<engine::Camera>();
    canvas = Spawn<engine::Canvas>();
    canvas->gameObject()->AddComponent<engine::CanvasScaler>()->SetScreenMatchMode(
        engine::ScreenMatchMode::Expand);
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
  }

  static engine::Vector2 CenterOf(const engine::Ref<engine::Component>& part) {
    return engine::RectTransform::Of(part->gameObject())->ScreenCenter();
  }

  static bool IsShown(const engine::Ref<engine::Component>& part) {
    return part->gameObject()->activeInHierarchy();
  }

  static engine::Ref<engine::Texture> Picture(const std::string& name) {
    return engine::Resources::Load<engine::Texture2D>("Art/" + name);
  }

  /// A real tap, and the time that a button takes to spring back and react.
  void Touch(const engine::Ref<engine::Component>& part) {
    Tap(CenterOf(part));
    Advance(0.25);
  }

  /// Until the opening of any popup is over.
  void AwaitOpening() { Advance(1); }

  void LeaveAndComeBack() {
    phone().EnterBackground();
    phone().EnterForeground();
  }

  void SetVideoReady(bool ready) {
    phone().SetAnswer(playpen::QVUtils::ACTION_RETSTR_ADCOLONY_IS_READY, ready ? "1" : "0");
  }

  /// Ends the reward video that was last asked for.
  void EndVideo(bool rewarded) {
    if (rewarded) phone().CallBack(1, "", playpen::QVUtils::_ACTION_VOID_CALLBACK_ADCOLONY_REWARD);
    phone().CallBack(rewarded, "", playpen::QVUtils::_ACTION_VOID_CALLBACK_ADCOLONY_VIDEO_STOP);
  }

  // For the next run.
  void UseScreen(engine::Vector2 size) {
    screenSize = size;
    landscape = size.y < size.x;
  }
  bool landscape = true;
  engine::Vector2 screenSize;  ///< Unless set, 1363 x 768, or 768 x 1363 when not `landscape`.
  bool chinese = false;
  engine::DateTime today{2024, 3, 7, 9};

  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::Canvas> canvas;
};

}  // namespace test
