/*
 * Compares the engine's drawing with hand-written GL that draws the same quads. `Compare` runs the
 * two by turns, and the ratio of their medians is the figure that matters, as it depends less on
 * the machine than the times do. `MovingSprites` covers a whole frame: script, scene and one large
 * batch. `Stamps` covers the opposite case, many draw calls of one quad each. Both sides take
 * places and colours from the same formulas, so a change to one side needs the same change on the
 * other.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "bare_gl.h"
#include "engine/core/classes.h"
#include "engine/device/screen.h"
#include "engine/render/camera.h"
#include "engine/render/classes.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/classes.h"
#include "engine/script/classes.h"
#include "engine/script/lua_env.h"

namespace engine {
namespace {

constexpr int kSpriteSide = 64;
constexpr int kSprites = 2000;
constexpr int kStamps = 1000;
constexpr int kBoardSide = 512;

/// A soft disc, so that every pixel is blended.
Picture Disc() {
  Picture picture(kSpriteSide, kSpriteSide);
  for (int y = 0; y < kSpriteSide; ++y) {
    for (int x = 0; x < kSpriteSide; ++x) {
      // The distance is 0 in the middle and 1 where the circle touches the sides, so alpha falls
      // from 1.2 to 0.2, and to about -0.2 in the corners. `ToColor32` thus receives values
      // outside 0 to 1.
      const float fromCenter = glm::length(Vector2(x, y) * 2.f / float(kSpriteSide) - 1.f);
      picture.At(x, y) = ToColor32({1, 0.6f, 0.2f, 1.2f - fromCenter});
    }
  }
  return picture;
}

/// Runs both in turn to the last pixel, so that whatever else loads the machine slows them alike, and reports
/// their median times and the ratio of those.
template <class Engine, class Bare>
void Compare(benchmark::State& state, Engine engine, Bare bare) {
  const auto milliseconds = [](auto& work) {
    const double start = Time::WallSeconds();
    work();
    // GL may put work off; waiting inside the timed part charges each side for its own drawing and
    // leaves none for the other.
    glFinish();
    return (Time::WallSeconds() - start) * 1000;
  };
  // Sorts the caller's list in place and needs at least one entry. Of 200 times it takes the one
  // at index 100, the upper of the middle two.
  const auto median = [](std::vector<double>& times) {
    std::ranges::sort(times);
    return times[times.size() / 2];
  };
  std::vector<double> engineTimes;
  std::vector<double> bareTimes;
  for (auto _ : state) {
    engineTimes.push_back(milliseconds(engine));
    bareTimes.push_back(milliseconds(bare));
  }
  state.counters["engine_ms"] = median(engineTimes);
  state.counters["bare_gl_ms"] = median(bareTimes);
  state.counters["ratio"] = median(engineTimes) / median(bareTimes);
}

// Reads the globals `count` and `sprite` while loading, so they must be set before the script
// runs. `Update` stays global for the benchmark to fetch afterwards.
constexpr const char* kSwarmScript = R"(
  local bodies = {}
  for i = 1, count do
    local object = GameObject("Sprite")
    object:AddComponent(SpriteRenderer).sprite = sprite
    bodies[i] = object.transform
  end
  local sin, cos = math.sin, math.cos
  function Update()
    local time = Time.time
    for i, body in ipairs(bodies) do
      body.localPosition = Vector3(640 * sin(time + i * 0.37), 340 * cos(time + i * 0.91), 0)
    end
  end)";

/// The script's motion, from the screen's centre.
Vector2 SwarmPlace(int i) {
  // Must match the formula in `kSwarmScript`. It reads the time of the engine's latest step, so
  // both sides draw the same positions in a round.
  return {640 * std::sin(Time::time() + i * 0.37f), 340 * std::cos(Time::time() + i * 0.91f)};
}

/// A whole frame of sprites that a script moves, against one hand-written batch of the same quads.
void MovingSprites(benchmark::State& state) {
  // Registration comes before the Lua environment, whose script uses these classes by name.
  RegisterCoreClasses();
  RegisterSceneClasses();
  RegisterScriptClasses();
  RegisterRenderClasses();
  Runtime runtime({.frameSeconds = 1.0 / 60});
  const auto camera = GameObject::Create()->AddComponent<Camera>();
  camera->SetOrthographic(true);
  // Half the screen's height makes one unit one pixel. With the sprite's scale of 1 and its pivot
  // in the middle, the script's positions are then pixels from the centre, as in `handWritten`.
  camera->SetOrthographicSize(Screen::height() / 2.f);
  camera->transform()->SetPosition({0, 0, -10});

  const auto lua = New<LuaEnv>();
  lua->Global()->Set("count", kSprites);
  lua->Global()->Set("sprite", New<Sprite>(New<Texture2D>(Disc()), std::nullopt, Vector2(0.5f), 1));
  lua->DoString(kSwarmScript);
  runtime.Hook(Phase::Update, lua->Global()->Get<Action>("Update"));

  bench::BareGl gl(Disc());
  const auto handWritten = [&] {
    gl.Begin(0, Screen::size());
    glClear(GL_COLOR_BUFFER_BIT);
    // Counts from 1 as Lua does, since the number goes into the formula. 2000 quads make 8000
    // vertices, well within 16-bit indices.
    for (int i = 1; i <= kSprites; ++i) gl.AddQuad(Screen::size() / 2.f + SwarmPlace(i));
    gl.Draw();
  };
  Compare(
      state, [&] { runtime.Step(); }, handWritten);
  state.counters["draw_calls"] = Graphics::drawCalls();
}
BENCHMARK(MovingSprites)->Iterations(200)->UseRealTime()->Unit(benchmark::kMillisecond);

// Scatters the stamps: number 14 lands at (6, 250). Both factors are odd and the side is a power
// of two, so a place comes round again only after 512 stamps.
Vector2 StampPlace(int i) {
  return {i * 37 % kBoardSide, i * 91 % kBoardSide};
}

Color StampColor(int i) {
  // Green rises by a thousandth per stamp, so no two stamps share a colour.
  return {1, float(i) / kStamps, 0, 1};
}

/// Brush stamps into a target, each in a colour of its own and so in a draw call of its own.
void Stamps(benchmark::State& state) {
  Runtime runtime;
  const auto board = New<RenderTexture>(kBoardSide, kBoardSide, 16);
  const Ref<Texture> brush = New<Texture2D>(Disc());
  const auto paint = New<Material>();
  const auto stamp = [&] {
    for (int i = 0; i < kStamps; ++i) {
      // `DrawTexture` takes a corner where `AddQuad` takes the centre, hence the half side. Stamp
      // 0 starts at (-32, -32) and lies three quarters outside the board.
      const Vector2 corner = StampPlace(i) - kSpriteSide / 2.f;
      paint->SetColor(StampColor(i));
      Graphics::DrawTexture(board, {corner.x, corner.y, kSpriteSide, kSpriteSide}, brush, paint);
    }
  };

  bench::BareGl gl(Disc());
  const GLuint target = bench::BareGl::NewTarget(kBoardSide, kBoardSide);
  const auto handWritten = [&] {
    // Once per round is enough, as nothing else touches the GL state between these stamps.
    gl.Begin(target, Vector2(kBoardSide));
    for (int i = 0; i < kStamps; ++i) {
      gl.SetTint(StampColor(i));
      gl.AddQuad(StampPlace(i));
      // Has to come inside the loop: quads collected under several tints would all be drawn in the
      // last one.
      gl.Draw();
    }
  };
  Compare(state, stamp, handWritten);
}
BENCHMARK(Stamps)->Iterations(200)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
