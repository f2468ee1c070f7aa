/*
 * Cuts plain outlines with ShapeCutter, then sprites with SpriteCutter and
 * LinecastCutterBehaviour. The outline tests compare exact points; the sprite tests look at pixels
 * and at where the pieces come to rest. Both pieces keep the origin of the object they came from,
 * which the expected positions build on.
 */
#include "engine/physics/rigidbody_2d.h"
#include "support/engine_test.h"
#include "support/pixels.h"
#include "toolkit/scene/cutting/sprite_cutter.h"

namespace playpen {
namespace {

using test::Near;
using testing::ElementsAre;
using Mode = SpriteCutterInput::GameObjectCreationMode;

// The corners run clockwise from the top left, and the tests refer to them by index.
const ShapeCutter::Shape kSquare = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}};

TEST(ShapeCutting, BothHalvesKeepTheOrderAndVerticalEdgesSlant) {
  const auto [below, above] = ShapeCutter::CutShapeIntoTwo({-1, 0.25f}, {1, 0.25f}, kSquare);
  // The cut meets the upright sides 0.0025 inside 0.5, while the square's own corners come back
  // unchanged.
  const auto left = Near(Vector2(-0.4975f, 0.25f), 1e-4f);
  const auto right = Near(Vector2(0.4975f, 0.25f), 1e-4f);
  EXPECT_THAT(below, ElementsAre(left, right, kSquare[2], kSquare[3]));
  EXPECT_THAT(above, ElementsAre(left, kSquare[0], kSquare[1], right));
}

TEST(ShapeCutting, ALineAlongAnEdgeGivesOnlyFinitePoints) {
  // The line coincides with a side, so the two have no single crossing. A NaN or infinite
  // coordinate would fail the comparison below.
  const auto [first, second] = ShapeCutter::CutShapeIntoTwo(kSquare[1], kSquare[2], kSquare);
  EXPECT_EQ(first.size() + second.size(), 8u);
  for (const auto& side : {first, second}) {
    for (const Vector2& point : side) EXPECT_THAT(point, Near(Vector2(), 0.51f));
  }
}

TEST(ShapeCutting, AConcaveShapeIsRefused) {
  // The line x + y = 2.5 crosses this L four times, at (0, 2.5), (1, 1.5), (1.5, 1) and (2.5, 0),
  // so it cannot give two halves.
  const ShapeCutter::Shape corner = {{0, 0}, {0, 3}, {1, 3}, {1, 1}, {3, 1}, {3, 0}};
  EXPECT_THROW(ShapeCutter::CutShapeIntoTwo({0, 2.5f}, {2.5f, 0}, corner), engine::Error);
}

class SpriteCutting : public test::EngineTest {
 protected:
  Ref<GameObject> AddFruit(float side) {
    const auto fruit = GameObject::Create("Fruit");
    const auto sprite = New<engine::Sprite>(test::QuarteredTexture(), std::nullopt, Vector2(0.5f), 2 / side);
    fruit->AddComponent<engine::SpriteRenderer>()->SetSprite(sprite);
    fruit->AddComponent<engine::BoxCollider2D>()->SetSize({side, side});
    return fruit;
  }
};

TEST_F(SpriteCutting, TheHalvesKeepTheirPartOfThePictureInEveryMode) {
  test::SpawnPixelCamera();
  for (const Mode mode : {Mode::CUT_OFF_NEW, Mode::CUT_OFF_COPY, Mode::CUT_INTO_TWO}) {
    const auto fruit = AddFruit(200);
    // The fruit reaches up to 100, so a line at 500 misses it. The line at 50 is 2 units long and
    // still cuts the full width of 200.
    EXPECT_FALSE(SpriteCutter::Cut({{-1, 500}, {1, 500}, fruit, false, mode}));
    const auto [lower, upper] = *SpriteCutter::Cut({{-1, 50}, {1, 50}, fruit, false, mode});
    EXPECT_EQ(upper->name(), "Fruit_secondSide");
    EXPECT_EQ(lower == fruit, mode != Mode::CUT_INTO_TWO);
    if (lower != fruit) Destroy(fruit);

    upper->transform()->SetPosition({300, 0, 0});
    Step(2);
    // The white quarter covers 0 to 100 both ways. The lower piece keeps its part up to 50, and
    // the upper part now lies 300 further right, so white spans 400 x 100 from the centre.
    EXPECT_THAT(test::AreaOfColor(engine::kWhite), test::NearRect({681.5f, 384, 400, 100}));
    EXPECT_THAT(test::PixelAt({640, 340}), Near(test::kRed));
    EXPECT_THAT(test::PixelAt({640, 460}), Near(engine::kBlack));
    EXPECT_THAT(test::PixelAt({940, 460}), Near(test::kBlue));
    EXPECT_THAT(test::PixelAt({940, 420}), Near(engine::kBlack));
    Destroy(lower);
    Destroy(upper);
  }
}

TEST_F(SpriteCutting, ThePiecesFallAndComeToRestOnEachOther) {
  InstantiateJson(R"({"position": [0, -3], "components": [{"type": "BoxCollider2D", "size": [20, 2]}]})");
  const auto fruit = AddFruit(2);
  fruit->AddComponent<engine::Rigidbody2D>();
  const auto missed = AddFruit(2);
  missed->transform()->SetPosition({0, 50, 0});

  const auto cuts = Spawn<LinecastCutterBehaviour>()->LinecastCut({-5, 0}, {5, 0}, {fruit, missed});
  ASSERT_EQ(cuts.size(), 1u);
  Advance(3);
  for (const auto& piece : {cuts[0].firstSideGameObject, cuts[0].secondSideGameObject}) {
    // The ground's top is at -3 + 1 = -2, and the fruit reached 1 below its origin, so both
    // origins settle at -1.
    EXPECT_THAT(piece->transform()->position(), Near(Vector3(0, -1, 0), 0.15f));
    EXPECT_FALSE(piece->GetComponent<engine::BoxCollider2D>());
  }
}

}  // namespace
}  // namespace playpen
