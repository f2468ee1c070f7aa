/*
 * Packs a project in which a folder of pictures is turned into a sprite atlas, then loads and
 * draws the result, or checks that packing fails with a useful message. The constructor writes the
 * sources, and each test packs them itself, so a test can add files first.
 */
#include "engine/asset/resources.h"
#include "support/engine_test.h"
#include "support/packed_project.h"
#include "support/pixels.h"
#include "support/widget_ui.h"

namespace engine {
namespace {

using namespace test;

std::string Png(const Color& color, int width, int height) {
  return EncodePng(Picture(width, height, ToColor32(color)));
}

class Atlases : public EngineTest {
 protected:
  Atlases() {
    project.Write("Assets/Resources/Toys.atlas", "{}")
        .Write("Assets/Resources/Toys/ball.png", Png(kRed, 4, 4))
        .Write("Assets/Resources/Toys/block.png", Png(kBlue, 30, 20))
        .Write("Assets/Resources/Toys/block.png.meta", R"({"border": [1, 2, 3, 4]})");
  }

  Project project;
};

TEST_F(Atlases, AFolderOfPicturesBecomesOneSheetWhoseSpritesDoNotBleed) {
  project.Pack(folder.path());
  Restart();
  const auto sprite = AddChildWidget<SpriteWidget>(InstantiateResource("Prefabs/UIRoot"));
  sprite->SetAtlas(Resources::Load<WidgetAtlas>("Toys"));
  sprite->SetSpriteName("ball");
  sprite->SetDimensions(201, 200);
  Step();
  // The 4 x 4 picture is enlarged about fifty times, so a neighbour or gap in the sheet bleeding
  // in at its border would tint whole rows of pixels. The exact count with a small tolerance rules
  // that out.
  EXPECT_EQ(CountPixels(kRed, 0.02f), 201 * 200);
  EXPECT_EQ(sprite->atlas()->GetSprite("block")->border, Vector4(1, 2, 3, 4));
  // The pictures exist just as sprites of the sheet and cannot be loaded on their own.
  EXPECT_FALSE(Resources::Load<Texture2D>("Toys/ball"));
}

TEST_F(Atlases, NameTheFileThatCannotBeUsed) {
  // Each entry holds a path, its content and a text that the error must contain. Toys.prefab
  // collides with the prefab that Toys.atlas is packed into, and Empty.atlas has no folder of
  // pictures.
  const std::tuple<std::string, std::string, std::string> kFaults[] = {
      {"Toys/torn.png", "not a picture", "Toys/torn.png"},
      {"Toys/long.png", Png(kRed, 5000, 1), "do not fit"},
      {"Toys.prefab", "{}", "would replace Assets/Resources/Toys.prefab"},
      {"Empty.atlas", "{}", "Empty.atlas"},
      {"Typo.atlas", R"({"foldr": "x"})", "foldr"}};
  for (const auto& [path, bytes, message] : kFaults) {
    project.Write("Assets/Resources/" + path, bytes);
    EXPECT_THAT([&] { project.Pack(folder.path()); },
                testing::ThrowsMessage<std::exception>(testing::HasSubstr(message)));
    // Removed again, so that the next round fails because of its own file.
    project.Remove("Assets/Resources/" + path);
  }
}

}  // namespace
}  // namespace engine
