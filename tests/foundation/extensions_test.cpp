/*
 * Checks the helpers that the rest of the code shares: collections, number lists, object paths,
 * rectangles, textures, visibility and skeleton skins. Each test feeds one group of them small
 * inputs with results that can be worked out by hand, including the edges where a helper throws,
 * returns nothing or falls back to a default.
 */
#include "foundation/extensions.h"

#include "engine/animation/canvas_skeleton.h"
#include "foundation/extensions_graphics.h"
#include "support/engine_test.h"
#include "support/pixels.h"

namespace playpen {
namespace {

using testing::ElementsAre;
using SharedOperations = test::EngineTest;

TEST_F(SharedOperations, WorkOnCollections) {
  const std::vector<int> numbers{11, 25, 12, 30};
  EXPECT_TRUE(Extensions::IsEmpty(std::optional<std::vector<int>>()));
  EXPECT_TRUE(Extensions::IsNotEmpty(&numbers));
  // The first item for each key stays: 12 has the key 1, like 11, and is dropped.
  EXPECT_THAT(Extensions::DistinctBy(numbers, [](int number) { return number / 10; }),
              ElementsAre(11, 25, 30));
  EXPECT_THAT(Extensions::SubArray(numbers, 2, 2), ElementsAre(12, 30));
  EXPECT_THROW(Extensions::SubArray(numbers, 2, 3), std::out_of_range);
  // The highest draw must still be a valid place: 0.999 * 4 is 3.996, which is cut to 3, the last
  // item. An empty list gives the default value instead.
  engine::Random::SetSource([] { return 0.999; });
  EXPECT_EQ(Extensions::GetRandom(numbers), 30);
  EXPECT_EQ(Extensions::GetRandom(std::vector<int>()), 0);
}

TEST_F(SharedOperations, ReadListsOfNumbers) {
  // Each character of the second text separates, also those that take several bytes in UTF-8.
  EXPECT_THAT(Extensions::ToFloatArray("1.5，-2", "，;"), ElementsAre(1.5f, -2));
  EXPECT_THAT(Extensions::ToIntArray("4| 5", '|'), ElementsAre(4, 5));
  EXPECT_TRUE(log.Has("===>4    with |"));
  EXPECT_THROW(Extensions::ToIntArray("1,,2", ','), std::invalid_argument);
  EXPECT_THROW(Extensions::ToFloatArray("1", ""), std::invalid_argument);
}

TEST_F(SharedOperations, NameAndFindObjectsByPath) {
  const auto root = GameObject::Create("root");
  const auto leaf = GameObject::Create("b", GameObject::Create("a", root->transform())->transform());
  // Paths must also resolve below an inactive root.
  root->SetActive(false);
  EXPECT_EQ(Extensions::GetHierarchyPath(leaf), "root/a/b");
  // The path of a transform starts with a slash and that of an object does not. Only the form
  // without it can be looked up again.
  EXPECT_EQ(Extensions::GetHierarchyPath(leaf->transform()), "/root/a/b");
  EXPECT_EQ(Extensions::FindByHierarchyPath("root/a/b"), leaf->transform());
  EXPECT_FALSE(Extensions::FindByHierarchyPath("/root/a/b"));
  // These do not overlap: the left edge is 3 and the right edge 2, so the width comes out as -1
  // and is not raised to 0.
  EXPECT_EQ(Extensions::IntersectionWith({0, 0, 2, 2}, {3, 1, 2, 2}), (Rect{3, 1, -1, 1}));
}

TEST_F(SharedOperations, FitAndCutPictures) {
  const auto wide = New<engine::Texture2D>(200, 100);
  // The picture is halved to 100 x 50 and centred, with 25 left above and below. In the wider
  // space the height of 100 limits it, which leaves 100 at each side.
  EXPECT_EQ(Extensions::BestFit(wide, 100, 100, 1, false), (Rect{0, 25, 100, 50}));
  EXPECT_EQ(Extensions::BestFit(wide, 400, 100, 1, false), (Rect{100, 0, 200, 100}));
  EXPECT_EQ(Extensions::BestFit(wide, 100, 0, 0.5f, true), (Rect{25, -50, 50, 100}));

  wide->SetPixel(199, 11, engine::kWhite);
  // The left edge is cut to 198, so white column 199 becomes column 1. Columns 2 and 3 lie past
  // the edge and repeat it, and the size stays 4 x 2.
  const auto cut = Extensions::CreateTextureFromAtlas(wide, {198.9f, 10, 4, 2}, 200, 100);
  EXPECT_EQ(cut->size(), Vector2(4, 2));
  EXPECT_EQ(cut->GetPixel(0, 1), engine::kClear);
  EXPECT_EQ(cut->GetPixel(1, 1), engine::kWhite);
  EXPECT_EQ(cut->GetPixel(3, 1), engine::kWhite);
  // A width of 0.9 is cut to 0, which gives no texture.
  EXPECT_FALSE(Extensions::CreateTextureFromAtlas(wide, {0, 0, 0.9f, 5}, 200, 100));
}

TEST_F(SharedOperations, TellHowMuchOfARectangleIsOnTheScreen) {
  const auto camera = test::SpawnPixelCamera();
  const auto square = engine::RectTransform::Of(GameObject::Create());
  // The square reaches 50 up and down, and the screen ends at 384. At y 384 half of it shows; at
  // 440 its lower edge is at 390, just outside.
  for (const auto& [y, partly, fully] :
       {std::tuple{0, true, true}, {384, true, false}, {440, false, false}}) {
    square->SetPosition({0, y, 0});
    EXPECT_EQ(Extensions::IsVisibleFrom(square, camera), partly) << y;
    EXPECT_EQ(Extensions::IsFullyVisibleFrom(square, camera), fully) << y;
  }
}

TEST_F(SharedOperations, ChangeTheSkinOfASkeleton) {
  AddResource("Hat.png", test::PlainTexture(test::kRed)->EncodeToPNG());
  AddResource("Doll.skeleton",
              R"({"pages": [{"texture": "Assets/Resources/Hat.png"}], "bones": [{"name": "root"}],
      "slots": [{"name": "head", "bone": "root", "attachment": "hat"}], "skins": {"party": {"head": {"hat": {"region": "Hat"}}}}})");
  const auto doll = InstantiateJson(R"({"components": [
      {"type": "CanvasSkeleton", "skeletonAsset": "Assets/Resources/Doll.skeleton"}]})")
                        ->GetComponent<engine::CanvasSkeleton>();
  // The slot asks for "hat", which only the skin "party" has, so it stays empty until that skin is
  // put on.
  EXPECT_FALSE(doll->skeleton()->FindSlot("head")->attachment);
  Extensions::ChangeSkin(doll, "party");
  EXPECT_TRUE(doll->skeleton()->FindSlot("head")->attachment);
}

}  // namespace
}  // namespace playpen
