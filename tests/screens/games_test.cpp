// The sample's games as a child sees them, on screens of every shape.

#include <fmt/core.h>

#include "content/loading/resources_manager.h"
#include "content/packs/bundle_managers.h"
#include "engine/asset/resources.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/text.h"
#include "engine/device/screen.h"
#include "engine/io/files.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/widgets/touch_camera.h"
#include "engine/widgets/widget.h"
#include "luahost/game_manager.h"
#include "luahost/luvia_managers.h"
#include "screens/bonus/daily_bonus.h"
#include "support/app_test.h"
#include "support/lua.h"
#include "support/packed_project.h"
#include "support/pixels.h"
#include "toolkit/scene/timing/rigid_body_rotation.h"

namespace playpen {
namespace {

using engine::Rect;
using engine::Vector2;

/// A play piece on the screen, in pixels: the box that it fills, or for one that spins, the circle that it
/// sweeps.
struct PlayPiece {
  std::string name;
  Rect box;
  float sweep = 0;  ///< The circle's radius about the box's centre; 0 for a piece that does not spin.

  // A box is covered as soon as the part overlaps it. For a spinning piece the centre is clamped
  // into the part, which gives the part's nearest point, and that point has to lie inside the
  // swept circle. With a part that spans 0-100 both ways, a centre at (130, 50) is 30 pixels from
  // the nearest point (100, 50): a sweep of 40 is covered, one of 20 is not.
  bool IsCoveredBy(const Rect& part) const {
    if (sweep == 0) return part.Overlaps(box);
    const Vector2 center = box.center();
    return glm::distance(glm::clamp(center, part.min(), part.max()), center) < sweep;
  }
};

// Runs the sample's games from a packed copy of the project. OnScreen looks under "UI Root" and
// TumblePieces under "Orchard", so a test calls Play before either.
class Games : public test::AppTest {
 protected:
  // The order matters: the copy leaves the source folder as it is, the pack file has to go before
  // the copy is packed, and the services address is set before the base set-up runs.
  void SetUp() override {
    engine::io::CopyFolder(test::SourcePath("sample"), project.path());
    // Installed with the app, as the games that are not are once downloaded.
    project.Remove("Assets/Game/Tumble/pack.json");
    project.PackWhole(folder.path());
    // No server answers, at once, as on a phone without a network.
    options.services = "http://127.0.0.1:9/";
    AppTest::SetUp();
  }

  // Installs the bundle loader, waits for the bundle manager to be ready for launch, and takes the
  // game as started once an object named "Hud" exists. A failed ASSERT in here leaves Play but not
  // the test that called it.
  void Play(const std::string& game) {
    ResourcesManager::LoadPattern() = New<AssetBundleLoadPattern>();
    ASSERT_TRUE(StepUntil([] { return AssetBundleManager::Instance()->WaitForLaunch(); }));
    GameManager::Instance()->StartGame(game);
    ASSERT_TRUE(StepUntil([] { return bool(GameObject::Find("Hud")); }, 10));
    Advance(1);
  }

  /// The widget's rectangle on the screen, in pixels.
  /// `path` from the game's UI root.
  static Rect OnScreen(const std::string& path) {
    const auto object = GameObject::Find("UI Root")->transform()->Find(path);
    EXPECT_TRUE(object) << path;
    if (!object) return {};
    const auto camera = engine::TouchCamera::mainCamera();
    const auto corners = object->GetComponent<engine::Widget>()->worldCorners();
    const Vector2 a(camera->WorldToScreenPoint(corners[0])), b(camera->WorldToScreenPoint(corners[2]));
    return Rect::FromCorners(glm::min(a, b), glm::max(a, b));
  }

  /// Every piece of the orchard but its backdrop, and the cloud that drops the fruit.
  static std::vector<PlayPiece> TumblePieces() {
    const auto world = engine::Camera::main();
    const auto onScreen = [&](Vector3 low, Vector3 high) {
      const Vector2 a(world->WorldToScreenPoint(low)), b(world->WorldToScreenPoint(high));
      return Rect::FromCorners(glm::min(a, b), glm::max(a, b));
    };
    std::vector<PlayPiece> pieces;
    for (const auto& piece : GameObject::Find("Orchard")->GetComponentsInChildren<engine::SpriteRenderer>()) {
      if (piece->gameObject()->name() == "Backdrop") continue;
      const engine::Bounds bounds = piece->bounds();
      PlayPiece found{piece->gameObject()->name(), onScreen(bounds.min(), bounds.max())};
      if (piece->GetComponent<RigidBodyRotaion>()) {
        // The sprite's own half size times its scale stays the same as the piece turns, and its
        // length is the half diagonal, as far as a corner gets from the centre. The box's width
        // over the bounds' width is pixels per world unit: half sizes of 0.3 and 0.4 give 0.5, and
        // 200 pixels for 2 units make that a sweep of 50.
        const Vector2 reach =
            Vector2(piece->sprite()->bounds().extents()) * Vector2(piece->transform()->lossyScale());
        found.sweep = glm::length(reach) * found.box.width / bounds.size.x;
      }
      pieces.push_back(found);
    }
    // The cloud is a widget and not a sprite under the orchard, so the loop does not find it, and
    // it is measured through the touch camera instead of the main one.
    pieces.push_back({"Cloud", OnScreen("Cloud/Puff")});
    return pieces;
  }

  test::Project project;
};

constexpr Vector2 kShapes[] = {{768, 1363}, {1080, 2400}, {768, 1024},  {1080, 1920},
                               {1363, 768}, {1024, 768},  {2400, 1080}, {1920, 1080}};

/// As the desktop phone gives it: 100 pixels clear of the ends of a 20:9 screen, where a notch may be.
Rect SafeAreaOf(Vector2 screen) {
  // 1080 x 2400 has a ratio of 2.22, so 100 pixels come off both ends of its longer side and the
  // area spans y 100-2300 at full width; 1920 x 1080 has 1.78 and keeps the whole screen.
  const float ratio = std::max(screen.x, screen.y) / std::min(screen.x, screen.y);
  const Vector2 margin = ratio > 2 ? (screen.x > screen.y ? Vector2(100, 0) : Vector2(0, 100)) : Vector2(0);
  return Rect::FromCorners(margin, screen - margin);
}
constexpr const char* kGames[] = {"Tumble", "DressUp", "Wash"};

bool IsInside(const Rect& part, const Rect& area) {
  constexpr float kRounding = 0.5f;
  return part.x >= area.x - kRounding && part.y >= area.y - kRounding &&
         part.xMax() <= area.xMax() + kRounding && part.yMax() <= area.yMax() + kRounding;
}

TEST_F(Games, KeepTheirControlsInsideTheSafeAreaOfEveryShape) {
  for (const char* game : kGames) {
    Restart();
    Play(game);
    for (const Vector2& screen : kShapes) {
      // The size changes under a running game, so the layout has to follow it; two steps pass
      // before anything is measured.
      test::SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
      Step(2);
      const Rect safe = SafeAreaOf(screen);
      // Ties SafeAreaOf to what the engine reports, since the checks below measure against the
      // helper's rectangle.
      EXPECT_EQ(engine::Screen::safeArea(), safe);
      for (const char* part : {"Hud/Home", "Hud/Stars", "Hud/Coins/frame", "Hud/Coins/coin"}) {
        const Rect place = OnScreen(part);
        EXPECT_TRUE(IsInside(place, safe)) << fmt::format(
            "{} on {} x {}: {} spans x {:.0f}-{:.0f}, y {:.0f}-{:.0f}, outside x {:.0f}-{:.0f}, y "
            "{:.0f}-{:.0f}",
            game, screen.x, screen.y, part, place.x, place.xMax(), place.y, place.yMax(), safe.x, safe.xMax(),
            safe.y, safe.yMax());
      }
      test::SaveScreenshot(fmt::format("game_{}_{}x{}", game, screen.x, screen.y));
    }
  }
}

// The planted fruit have their onCaught replaced by an empty function, so a catch does nothing,
// and the seven scores are made directly. Every shape is then tried on that same finished play.
TEST_F(Games, TheEndScreenCoversNoPlayPiece) {
  Play("Tumble");
  // A fruit in each basket, and then every star.
  test::Lua(LuviaManager::Instance()->GetLuaEnv()).Run(R"(
    local tumble = GameObject.Find("UI Root"):GetComponent(LuaBehaviour).returnScriptEnv
    for _, basket in ipairs(GameObject.Find("Orchard"):GetComponentsInChildren(EdgeCollider2D)) do
      if basket.name ~= "Basket" then goto next end
      local fruit = Object.Instantiate(ResourcesManager.LoadByRelativePath(GameObject, "Prefabs/Fruit.prefab"),
                                       tumble.orchard).transform
      fruit.position = basket.transform.position + Vector3(0, 0.3, 0)
      fruit:GetComponent(SpriteRenderer).sprite = ResourcesManager.LoadByRelativePath(Sprite, "Art/plum.png")
      fruit:GetComponent(LuaBehaviour).returnScriptEnv.onCaught = function() end
      ::next::
    end
    -- The cloud where a child may have left it, at the edge.
    tumble:GlideTo(Vector2(0, 0))
    for i = 1, 7 do tumble:Score(Vector3.zero) end)");
  Advance(3);
  std::vector<Vector2> shapes(std::begin(kShapes), std::end(kShapes));
  shapes.insert(shapes.end(), {{2048, 1536}, {1536, 2048}});
  for (const Vector2& screen : shapes) {
    test::SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    Step(2);
    const std::vector<PlayPiece> pieces = TumblePieces();
    // With an empty list the loop over the pieces would pass without checking anything.
    ASSERT_GE(pieces.size(), 30u);
    for (const char* part : {"Party/Cheer/Pip", "Party/Cheer/Balloons", "Party/Again", "Party/Home"}) {
      const Rect place = OnScreen(part);
      EXPECT_TRUE(IsInside(place, SafeAreaOf(screen))) << part << " on " << screen.x << " x " << screen.y;
      for (const PlayPiece& piece : pieces) {
        EXPECT_FALSE(piece.IsCoveredBy(place)) << fmt::format(
            "on {} x {}, {} (x {:.0f}-{:.0f}, y {:.0f}-{:.0f}) covers a {} (x {:.0f}-{:.0f}, y "
            "{:.0f}-{:.0f})",
            screen.x, screen.y, part, place.x, place.xMax(), place.y, place.yMax(), piece.name, piece.box.x,
            piece.box.xMax(), piece.box.y, piece.box.yMax());
      }
    }
    test::SaveScreenshot(fmt::format("party_{}x{}", screen.x, screen.y));
  }
}

// Seven stars, Celebrate and Shell.Won all report the same play, which may add 10 coins once in
// all; the next play adds another 10.
TEST_F(Games, APlayPaysItsWinOnceHoweverItIsReported) {
  Play("Tumble");
  auto lua = test::Lua(LuviaManager::Instance()->GetLuaEnv());
  // Shell and tumble are Lua globals, so the later chunks can still use them; tumble keeps the
  // first play's script environment for isAnotherPlay to compare with.
  lua.Run(R"(
    Shell = require "Shell"
    tumble = GameObject.Find("UI Root"):GetComponent(LuaBehaviour).returnScriptEnv
    for i = 1, 7 do tumble.stage:EarnStar(Vector3.zero) end
    tumble.stage:Celebrate()
    Shell.Won("Tumble"))");
  EXPECT_EQ(lua.Text("Shell.Coins()"), "10");
  Advance(2);
  // Played again from the party, and won again.
  test::Tap(Vector2(engine::TouchCamera::mainCamera()->WorldToScreenPoint(
      GameObject::Find("UI Root")->transform()->Find("Party/Again")->position())));
  // The first play has a UI Root too, so finding one proves nothing; a script environment other
  // than the saved one shows that the new play has begun.
  const auto isAnotherPlay = [&] {
    return lua.Text("GameObject.Find('UI Root'):GetComponent(LuaBehaviour).returnScriptEnv ~= tumble") ==
           "true";
  };
  ASSERT_TRUE(StepUntil(isAnotherPlay, 5));
  Advance(1);
  lua.Run("Shell.Won('Tumble')");
  EXPECT_EQ(lua.Text("Shell.Coins()"), "20");
}

TEST_F(Games, TheMenuSaysThatAGameCannotBeFetchedBigAndUnderTheCards) {
  // What a tap on a card that cannot be downloaded shows, the second time as the first: its letters as large
  // as on a screen of the orientation's design space, shown as large as the screen lets it, and just under
  // the cards.
  const auto expectTheNoticeFits = [&](Vector2 screen) {
    SCOPED_TRACE(fmt::format("{} x {}", screen.x, screen.y));
    for (int tap = 0; tap < 2; ++tap) {
      test::Lua(LuviaManagerMain::Instance()->GetLuaEnv())
          .Run("GameObject.Find('Menu'):GetComponent(LuaBehaviourMain).returnScriptEnv:Notify('NoDownload')");
      Advance(0.5);
    }
    test::SaveScreenshot(fmt::format("notice_{}x{}", screen.x, screen.y));
    const auto page = GameObject::Find("Menu")->transform()->Find("Page");
    const auto text = page->Find("Notice/Text")->GetComponent<engine::Text>();
    const auto camera = text->canvas()->rootCanvas()->worldCamera();
    const auto onScreen = [&](const std::string& path) {
      const auto corners = engine::RectTransform::Of(page->Find(path)->gameObject())->GetWorldCorners();
      return Rect::FromCorners(Vector2(camera->WorldToScreenPoint(corners[0])),
                               Vector2(camera->WorldToScreenPoint(corners[2])));
    };
    const Rect notice = onScreen("Notice");
    const Rect cards = onScreen("Shelf/Row/Tumble");
    const Vector2 design = screen.x > screen.y ? Vector2(1363, 768) : Vector2(768, 1363);
    // The design space has to fit whole, so the smaller ratio counts. For 1080 x 2400 that is 1080
    // / 768 = 1.41 and not 2400 / 1363 = 1.76, so the letters should measure about 42 pixels and
    // the gap to the cards at most 225.
    const float pixelsPerUnit = std::min(screen.x / design.x, screen.y / design.y);
    EXPECT_NEAR(text->fontSize() * text->canvas()->scaleFactor(), 30 * pixelsPerUnit, 1) << "letters";
    EXPECT_GE(notice.x, 0);
    EXPECT_LE(notice.xMax(), screen.x);
    // y grows upwards: the notice's top may not pass the bottom of the Tumble card, and the next
    // line limits how far below it may stay.
    EXPECT_LE(notice.yMax(), cards.y + 0.5f) << "over the cards";
    EXPECT_LE(cards.y - notice.yMax(), 160 * pixelsPerUnit) << "far from the cards";
  };
  for (const Vector2& screen : kShapes) {
    Restart();
    test::SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    engine::Scenes::LoadNow(*engine::Resources::LoadScene("Main"), engine::LoadSceneMode::Single);
    ASSERT_TRUE(StepUntil([&] { return log.Has("At the menu"); }, 20));
    // Otherwise this round's message could satisfy the wait of the next one.
    log.Clear();
    Step();
    if (const auto bonus = engine::FindObjectOfType<DailyBonus::DailyBonusMainScript>())
      Destroy(bonus->gameObject());
    expectTheNoticeFits(screen);
  }
  // A phone turned while the menu shows.
  for (const Vector2& screen : {Vector2(1080, 2400), Vector2(1920, 1080)}) {
    test::SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    Step(2);
    expectTheNoticeFits(screen);
  }
}

}  // namespace
}  // namespace playpen
