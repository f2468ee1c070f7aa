/*
 * Checks textures from file bytes to drawn pixels: decoding, limits and shrinking, reading and
 * writing single pixels, drawing into render targets, and import as resources. Pixel rows count
 * from the bottom, while the rectangles given to DrawTexture count from the top. Many tests use a
 * texture in quarters, with red at the bottom left, green at the bottom right and blue at the top
 * left. Bad image bytes are expected to be logged and refused, whereas misuse by the calling code
 * throws.
 */
#include "engine/asset/resources.h"
#include "engine/io/digest.h"
#include "engine/io/files.h"
#include "engine/render/graphics.h"
#include "support/engine_test.h"
#include "support/pixels.h"

namespace engine {
namespace {

using namespace test;
using Textures = EngineTest;

std::string Jpeg() {
  return io::ReadFile(SourcePath("tests/engine/render/red_over_blue.jpg"));
}

/// A PNG file of one pixel whose header, with a right checksum, claims another size.
std::string ClaimingPng(std::uint32_t side = 65535) {
  // A PNG starts with 8 signature bytes, then the header chunk: its length at 8, its type at 12,
  // width at 16, height at 20, five more bytes, and the checksum at 29.
  std::string png = EncodePng(Picture(1, 1));
  // Width and height are big-endian and adjacent, so i % 4 writes the same side twice: 3000
  // becomes 00 00 0B B8 in both.
  for (int i = 0; i < 8; ++i) png[16 + i] = static_cast<char>(side >> (24 - 8 * (i % 4)));
  // The checksum covers the 4 type bytes and 13 data bytes, 17 from offset 12. It has to be
  // computed after the size is written, or the header would be damaged and no longer merely
  // untrue.
  const std::uint32_t checksum = io::Crc32(png.substr(12, 17));
  for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<char>(checksum >> (24 - 8 * i));
  return png;
}

TEST_F(Textures, KeepTheirPixelsThroughPng) {
  const auto original = QuarteredTexture();
  // A partly transparent colour would lose precision if it were multiplied by its alpha on the
  // way, and the comparison below is exact.
  original->SetPixel(1, 1, {0.2f, 0.4f, 0.6f, 0.4f});
  const auto copy = Texture2D::Decode(original->EncodeToPNG());
  EXPECT_EQ(copy->picture().pixels, original->picture().pixels);

  const auto opaque = New<Texture2D>(1, 1, TextureFormat::RGB24);
  ASSERT_TRUE(opaque->LoadImage(original->EncodeToPNG()));
  // An RGB24 texture has no alpha, so loading drops the 0.4 and the pixel comes back opaque with
  // its colour unchanged.
  EXPECT_THAT(Texture2D::Decode(opaque->EncodeToPNG())->GetPixel(1, 1), Near(Color{0.2f, 0.4f, 0.6f, 1}));
}

TEST_F(Textures, CountRowsFromTheBottomOfAFile) {
  const auto texture = Texture2D::Decode(Jpeg());
  EXPECT_EQ(texture->size(), Vector2(16, 16));
  // The file shows red above blue, so row 1 is blue and row 14 red. Encoding has to turn the rows
  // round again, or the second decoding would come out upside down.
  EXPECT_THAT(texture->GetPixel(8, 1), Near(kBlue, 0.05f));
  EXPECT_THAT(Texture2D::Decode(texture->EncodeToPNG())->GetPixel(8, 14), Near(kRed, 0.05f));
}

TEST_F(Textures, RefuseBadImagesAndStayAsTheyWere) {
  const std::string png = QuarteredTexture(64)->EncodeToPNG();
  const std::pair<std::string, const char*> cases[] = {
      {"", "Not a PNG or JPEG"},
      {"GIF89a", "Not a PNG or JPEG"},
      {png.substr(0, png.size() / 2), "Bad PNG"},
      {std::string(png).replace(60, 4, "oops"), "Bad PNG"},
      {Jpeg().substr(0, 40), "Bad JPEG"},
      {Jpeg().substr(0, Jpeg().size() - 8), "Bad JPEG"},
      {ClaimingPng(), "65535 x 65535"},
  };
  const auto texture = PlainTexture(kGreen, 3, 3);
  // Each refusal logs one error and leaves the old 3 pixel wide picture in place. The cases cover
  // unknown formats, files cut short early and late, damaged contents, and a size too large to be
  // accepted.
  for (const auto& [bytes, complaint] : cases) {
    EXPECT_FALSE(texture->LoadImage(bytes));
    EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::HasSubstr(complaint)));
    EXPECT_EQ(texture->width(), 3);
  }
  EXPECT_THROW(New<Texture2D>(0, 4), std::invalid_argument);
  EXPECT_THROW(New<RenderTexture>(100'000, 4), std::invalid_argument);
}

TEST_F(Textures, NameWhereBadBytesCameFromAndRefuseMorePixelsThanTheirSourceAllows) {
  const std::string jpeg = Jpeg();  // 16 x 16
  const auto texture = PlainTexture(kGreen, 3, 3);
  EXPECT_FALSE(texture->LoadImage("text", {.name = "cache/Zoo/icon/icon.png"}));
  EXPECT_THAT(
      log.TakeErrors(),
      testing::ElementsAre("Cannot load an image from cache/Zoo/icon/icon.png: Not a PNG or JPEG picture"));

  // The header is enough: the pixels that it claims are never there.
  EXPECT_FALSE(Texture2D::Decode(ClaimingPng(3000), {.name = "http://a/b.png", .maxPixels = 4'000'000}));
  EXPECT_THAT(
      log.TakeErrors(),
      testing::ElementsAre("Cannot load an image from http://a/b.png: the picture has 3000 x 3000 pixels, "
                           "more than the 4000000 allowed"));
  // The limit is inclusive: 16 x 16 is 256 pixels, so 255 refuses the picture and 256 takes it.
  EXPECT_FALSE(Texture2D::Decode(jpeg, {.maxPixels = 255}));
  EXPECT_THAT(log.TakeErrors(),
              testing::ElementsAre(testing::HasSubstr("16 x 16 pixels, more than the 255")));
  EXPECT_TRUE(Texture2D::Decode(jpeg, {.maxPixels = 256}));
  // The bare header check throws, where decoding logs the complaint and returns null.
  EXPECT_THROW(CheckPictureHeader(ClaimingPng(3000), 4'000'000), std::runtime_error);
  EXPECT_NO_THROW(CheckPictureHeader(jpeg, 256));
}

TEST_F(Textures, AreScaledDownToTheirFitKeepingShapeAndColours) {
  Picture halves(400, 200, ToColor32(kRed));
  for (int y = 0; y < 200; ++y) {
    for (int x = 200; x < 400; ++x) halves.At(x, y) = ToColor32(kBlue);
  }
  const struct {
    const char* name;
    std::string bytes;
    PictureFit fit;
    PictureSize kept;
  } cases[] = {
      {"larger than its fit", EncodePng(halves), {.pixels = 5'000}, {100, 50}},
      {"within its fit", EncodePng(halves), {.pixels = 80'000}, {400, 200}},
      {"scaled by the JPEG decoder", Jpeg(), {.pixels = 16}, {4, 4}},
      {"a strip by its long side", EncodePng(Picture(8192, 128)), {.longestSide = 256}, {256, 4}},
      {"a tall strip by its long side", EncodePng(Picture(16, 2000)), {.longestSide = 100}, {1, 100}},
      {"by the stricter of the two", EncodePng(halves), {.pixels = 5'000, .longestSide = 40}, {40, 20}},
  };
  // 400 x 200 is 80000 pixels; a fit of 5000 is a sixteenth of that, so each side shrinks to a
  // quarter, 100 x 50. A picture exactly at its fit is left alone. The tall strip shrinks by 20,
  // which would make it 0.8 wide, but a side never falls below 1. With both limits set, the one
  // giving the smaller picture wins.
  for (const auto& [name, bytes, fit, kept] : cases) {
    SCOPED_TRACE(name);
    const auto texture = Texture2D::Decode(bytes, {.fit = fit});
    ASSERT_TRUE(texture);
    EXPECT_EQ((PictureSize{texture->width(), texture->height()}), kept);
    EXPECT_LE(texture->width() * texture->height(), fit.pixels);
  }
  const auto shrunk = Texture2D::Decode(EncodePng(halves), {.fit = {.pixels = 5'000}});
  EXPECT_THAT(shrunk->GetPixel(10, 25), Near(kRed));
  EXPECT_THAT(shrunk->GetPixel(90, 25), Near(kBlue));
  const auto jpeg = Texture2D::Decode(Jpeg(), {.fit = {.pixels = 16}});
  // Row 3 is the top of the 4 x 4 result, so red there shows that shrinking during decoding keeps
  // the rows the right way up.
  EXPECT_THAT(jpeg->GetPixel(1, 3), Near(kRed, 0.05f));
  EXPECT_THAT(jpeg->GetPixel(1, 0), Near(kBlue, 0.05f));

  // Transparent pixels lend no colour, only their transparency.
  Picture striped(4, 1, ToColor32(kRed));
  striped.At(1, 0) = striped.At(3, 0) = {};
  const Picture half = ShrinkPicture(striped, {2, 1});
  // One opaque red and one clear pixel average to alpha 127.5, rounded to 128. Colours are
  // weighted by alpha, so red stays 255; a plain average would halve it and darken the edge.
  EXPECT_EQ(half.At(0, 0), (Color32{255, 0, 0, 128}));
  EXPECT_EQ(half.At(1, 0), (Color32{255, 0, 0, 128}));
}

TEST_F(Textures, WrapOrClampPixelsOutside) {
  const auto texture = QuarteredTexture();
  texture->SetPixel(9, 9, kBlack);
  // Clamping turns x = -1 into column 0, which is red; repeating turns it into the last column,
  // which is green.
  EXPECT_EQ(texture->GetPixel(-1, 0), kRed);
  texture->SetWrapMode(TextureWrapMode::Repeat);
  EXPECT_EQ(texture->GetPixel(-1, 0), kGreen);
  // The list must hold a colour for each pixel, and one is too few.
  EXPECT_THROW(texture->SetPixels({kRed}), Error);
}

TEST_F(Textures, ShowChangesOnceAppliedAndStillDrawWhenUnreadable) {
  const auto target = New<RenderTexture>(4, 4);
  const auto texture = PlainTexture(kRed, 1, 1);
  // Stretches the texture over the whole target, so one pixel tells what is being drawn.
  const auto drawn = [&] {
    Graphics::DrawTexture(target, {0, 0, 4, 4}, texture);
    return PixelAt(target, {1, 1});
  };
  EXPECT_EQ(drawn(), kRed);
  texture->SetPixel(0, 0, kGreen);
  // SetPixel changes the readable copy; drawing goes on with the old pixels until Apply hands the
  // new ones over.
  EXPECT_EQ(drawn(), kRed);
  texture->Apply();
  EXPECT_EQ(drawn(), kGreen);
  // Passing true gives up the readable copy after loading. The new picture shows without Apply,
  // though its size differs, but reading a pixel now throws.
  texture->LoadImage(PlainTexture(kBlue, 8, 2)->EncodeToPNG(), true);
  EXPECT_EQ(drawn(), kBlue);
  EXPECT_THROW(texture->GetPixel(0, 0), Error);
}

TEST_F(Textures, HaveNoDarkFringeWhereTheyTurnTransparent) {
  const auto texture = New<Texture2D>(2, 1);
  texture->SetPixel(0, 0, kWhite);
  const auto target = New<RenderTexture>(16, 1);
  Graphics::Clear(target, kWhite);
  Graphics::DrawTexture(target, {0, 0, 16, 1}, texture);
  // Halfway across, white is blended with the clear neighbour. If the black stored in that
  // neighbour were mixed in, the result would be grey on the white target. Reading the pixel must
  // still return plain clear.
  EXPECT_THAT(PixelAt(target, {8, 0}), Near(kWhite));
  EXPECT_EQ(texture->GetPixel(1, 0), kClear);
}

TEST_F(Textures, AreStampedUprightFromTheTopLeft) {
  const auto target = New<RenderTexture>(32, 32);
  Graphics::DrawTexture(target, {4, 0, 8, 8}, QuarteredTexture());
  // The rectangle starts at the top of a target 32 high, so its 8 rows are 31 down to 24 when
  // counted from the bottom. Row 23 lies just below it.
  EXPECT_EQ(PixelAt(target, {5, 31}), kBlue);
  EXPECT_EQ(PixelAt(target, {11, 24}), kGreen);
  EXPECT_EQ(PixelAt(target, {11, 23}), kClear);
  target->Release();
  EXPECT_EQ(PixelAt(target, {5, 31}), kClear);
}

TEST_F(Textures, AreDrawnTurnedOntoAQuad) {
  const auto target = New<RenderTexture>(8, 8);
  const auto material = New<Material>();
  material->SetMainTexture(QuarteredTexture());
  // The corners are given in the order bottom left, top left, top right, bottom right of the
  // texture. Starting at the lower right turns the picture by a quarter, and x from 0.5 to 1
  // covers just columns 4 to 7.
  Graphics::DrawQuad(target, {{{1, 0}, {0.5f, 0}, {0.5f, 1}, {1, 1}}}, material);
  EXPECT_EQ(PixelAt(target, {7, 0}), kRed);
  EXPECT_EQ(PixelAt(target, {4, 0}), kBlue);
  EXPECT_EQ(PixelAt(target, {7, 7}), kGreen);
  EXPECT_EQ(PixelAt(target, {3, 0}), kClear);
}

TEST_F(Textures, ReadBackOnlyWhatLiesInsideTheTarget) {
  const auto target = New<RenderTexture>(4, 4);
  Graphics::DrawTexture(target, {0, 0, 4, 4}, QuarteredTexture());
  // ReadPixels takes its pixels from the active target, so this has to come first.
  RenderTexture::SetActive(target);
  const auto texture = PlainTexture(kBlack, 4, 4);
  // The green 2 x 2 block is placed at (3, 3) of a 4 x 4 texture, where one pixel fits; the rest
  // is cut off.
  texture->ReadPixels({2, 0, 2, 2}, 3, 3);
  EXPECT_EQ(texture->GetPixel(3, 3), kGreen);
  EXPECT_EQ(texture->GetPixel(2, 2), kBlack);

  // The part outside the target is skipped without moving the rest: target pixel (0, 0) still
  // lands at (1, 1), and (0, 0) keeps its black.
  texture->ReadPixels({-1, -1, 2, 2});
  EXPECT_EQ(texture->GetPixel(0, 0), kBlack);
  EXPECT_EQ(texture->GetPixel(1, 1), kRed);
  texture->ReadPixels({1e30f, 0, 2, 2});
  texture->ReadPixels({0, 0, -2, NAN});
  EXPECT_EQ(log.Count("outside the render target"), 3);
}

TEST_F(Textures, AreImportedAsSpritesWithTheirSettings) {
  AddResource("Art/Frame.png", PlainTexture(kRed, 40, 20)->EncodeToPNG());
  AddResource("Art/Frame.png.meta", R"({"border": [4, 2, 8, 6], "pivot": [0, 1], "pixelsPerUnit": 10,
      "filterMode": "Point", "vertices": [[0, 0], [40, 0], [20, 20]], "triangles": [0, 1, 2]})");
  const auto sprite = Resources::Load<Sprite>("Art/Frame");
  EXPECT_EQ(sprite->texture(), Resources::Load<Texture2D>("Art/Frame"));
  EXPECT_EQ(sprite->texture()->filterMode(), FilterMode::Point);
  // The pivot [0, 1] is the top left corner and 10 pixels make a unit, so the 20 pixel high sprite
  // reaches down to -2.
  EXPECT_THAT(sprite->bounds().min(), Near(Vector3(0, -2, 0)));
  // The border is left, bottom, right, top. On 40 x 20 pixels the inside starts at 4/40 and 2/20
  // and measures 28/40 by 12/20.
  EXPECT_THAT(sprite->innerUv(), NearRect({0.1f, 0.1f, 0.7f, 0.6f}, 1e-4f));
  // The vertex (20, 20) is 20 pixels right of the pivot and level with it, giving (2, 0); its uv
  // is 20/40 and 20/20.
  EXPECT_THAT(sprite->geometry().vertices[2].position, Near(Vector3(2, 0, 0)));
  EXPECT_THAT(sprite->geometry().vertices[2].uv, Near(Vector2(0.5f, 1)));
}

TEST_F(Textures, AndOtherDamagedFilesAreNamedInTheLog) {
  const std::pair<const char*, const char*> files[] = {
      {"a.png", "\x89PNG and no more"},
      {"b.shader", "\n#pragma blend One Half"},
      {"c.mat", R"({"shader": "No/Such"})"},
      {"d.mesh", R"({"vertices": [[0, 0]], "triangles": [0, 1, 2]})"},
      {"e.ttf", "not a font"},
  };
  for (const auto& [path, bytes] : files) {
    AddResource(path, bytes);
    // The string takes one character of the path, so "a.png" is loaded as "a". The log must still
    // name the full file.
    EXPECT_FALSE(Resources::Load<Object>(std::string(path, 1)));
    EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::HasSubstr(path)));
  }
}

}  // namespace
}  // namespace engine
