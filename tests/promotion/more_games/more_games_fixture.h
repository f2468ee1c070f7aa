#pragma once

#include "engine/canvas/canvas.h"
#include "engine/core/text.h"
#include "engine/device/device.h"
#include "engine/io/files.h"
#include "foundation/i18n.h"
#include "foundation/server_settings.h"
#include "promotion/promote_manager.h"
#include "shell/bridge/native_actions.h"
#include "support/app_test.h"
#include "support/pixels.h"
#include "support/real_time.h"
#include "support/test_server.h"

namespace playpen {

using namespace QVUtils;  // The action numbers.

/// The app with a canvas, and a server that has the sample's promotion pictures below "media/".
class MoreGamesTest : public test::AppTest {
 protected:
  /// An orientation and a language. The screens must look right in each of `kLooks`.
  struct Look {
    const char* name;
    int width;
    int height;
    bool isChinese;
  };
  static constexpr Look kLooks[] = {{"landscape_en", 1363, 768, false},
                                    {"landscape_zh", 1624, 750, true},
                                    {"portrait_en", 563, 1218, false},
                                    {"portrait_zh", 768, 1363, true}};

  MoreGamesTest() { server.ServeFolder(test::SourcePath("sample/Services/media"), "media/"); }

  void PrepareRun() override {
    AppTest::PrepareRun();
    Servers().promotionServer = server.address();
    Servers().miniGamePromotionServer = server.address();
    test::SpawnPixelCamera({0.55f, 0.8f, 0.95f, 1});
    canvas = InstantiateResource("moregame/Overlay");
    canvas->GetComponent<engine::Canvas>()->SetSortingOrder(0);
  }

  void TearDown() override {
    AppTest::TearDown();
    log.Count("<- MOREGAME: ");  // The client's requests that the server has no answer to.
  }

  void RestartWith(const Look& look) {
    Restart();
    test::SetScreenSize(look.width, look.height);
    engine::Device::SetSystemLanguage(look.isChinese ? engine::SystemLanguage::Chinese
                                                     : engine::SystemLanguage::English);
    I18N::Get("@MORE_GAMES");  // The language is taken up when words are asked for.
    Step();
  }

  std::string Media(const std::string& name) const { return server.Url("media/" + name + ".png"); }

  /// Puts one of those pictures into the client's cache.
  void Cache(const std::string& name) const {
    const std::string bytes =
        engine::io::ReadFile(test::SourcePath("sample/Services/media/" + name + ".png"));
    PromoteManager::Instance()->OnTextureFetched(engine::Texture2D::Decode(bytes), Media(name), true);
  }

  /// Runs frames in which no time passes.
  static void WaitFor(const std::function<bool()>& done) { test::StepUntilReal(done, 0); }

  static void TapOn(const Ref<Component>& part) {
    test::Tap(part->GetComponent<engine::RectTransform>()->ScreenCenter());
  }

  test::TestServer server;
  Ref<GameObject> canvas;
};

}  // namespace playpen
