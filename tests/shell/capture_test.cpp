/*
 * Renders a small screen through CaptureScreen and follows the picture through clipping, saving,
 * the phone's album, watermarks and the splash cover. The shell keeps one last screenshot that
 * later calls read or replace, so the order of capture, clip, release and save decides what a test
 * sees. Pixels show what was drawn; the log and the phone's messages show what was refused or
 * announced.
 */
#include "shell/utils/capture.h"

#include "engine/core/calendar.h"
#include "engine/io/files.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "shell/static_splash.h"
#include "shell/utils/album.h"
#include "support/app_test.h"
#include "support/pixels.h"

namespace playpen::QVUtils {
namespace {

using namespace engine;
using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

/// A screen of 80 by 40 that is clear, but for a red square of 10 around (20, 20) on layer 9.
class Capture : public AppTest {
 protected:
  // One world unit is one pixel and the origin is the middle of the screen, so an x of -20 lands
  // at pixel 40 - 20 = 20. Layer 9 lets a mask leave the square out.
  Capture() {
    SetScreenSize(80, 40);
    camera = SpawnPixelCamera(kClear);
    Square(kRed, -20)->SetLayer(9);
  }

  Ref<GameObject> Square(Color color, float x) {
    const auto renderer = Spawn<SpriteRenderer>();
    renderer->SetSprite(PlainSprite(color, 10, 10));
    renderer->transform()->SetPosition({x, 0, 0});
    return renderer->gameObject();
  }

  void StartWatermark(const Ref<GameObject>& watermark, float wait) {
    watermark->SetActive(false);
    AppendWatermarkTemplate(
        *watermark, [this](Ref<Texture2D> result) { stamped.push_back(result); }, wait, 50);
  }

  Ref<Camera> camera;
  std::vector<Ref<Texture2D>> stamped;
};

TEST_F(Capture, RendersTheChosenLayersIntoOneReusedTexture) {
  const auto shot = CaptureScreen(true);
  EXPECT_THAT(shot->GetPixel(20, 20), Near(kRed));
  EXPECT_THAT(shot->GetPixel(60, 20), Near(kClear));
  // Mask 1 holds layer 0 alone, so the square on layer 9 vanishes, and it vanishes from shot too
  // because both calls return the same texture.
  EXPECT_EQ(CaptureScreen(true, 1), shot);
  EXPECT_THAT(shot->GetPixel(20, 20), Near(kClear));
  EXPECT_EQ(camera->cullingMask(), -1);
  EXPECT_FALSE(camera->targetTexture());

  SetScreenSize(160, 80);
  const auto larger = CaptureScreen(false);
  EXPECT_EQ(larger->size(), Vector2(160, 80));
  // The camera still shows the same 80 by 40 units, so each unit covers two pixels and the square
  // now spans 30 to 50 both ways. Without transparency the clear background comes out black.
  EXPECT_THAT(larger->GetPixel(40, 45), Near(kRed));
  EXPECT_THAT(larger->GetPixel(159, 79), Near(kBlack));

  camera->SetEnabled(false);
  EXPECT_FALSE(CaptureScreen(false));
  EXPECT_TRUE(log.Has("not found the mainCamera"));
}

TEST_F(Capture, ClipsComeFromTheRenderAndAreCutToIt) {
  EXPECT_FALSE(ClipCaptureScreenTexture(0, 0, 4, 4, false));
  EXPECT_TRUE(log.Has("Please use CaptureScreen before call me!"));
  CaptureScreen(false);
  // The capture was taken without transparency, yet the clip can still have it, because clips read
  // the kept render and not the texture made from it.
  EXPECT_THAT(ClipCaptureScreenTexture(60, 0, 4, 4, true)->GetPixel(0, 0), Near(kClear));
  // Columns 15 to 115 are cut at 80, which leaves 65, and rows -5 to 20 are cut at 0, which leaves
  // 20. The clip's pixel (0, 19) is thus (15, 19) on the screen, at the square's left edge.
  const auto clip = ClipCaptureScreenTexture(15, -5, 100, 25, false);
  EXPECT_EQ(clip->size(), Vector2(65, 20));
  EXPECT_THAT(clip->GetPixel(0, 19), Near(kRed));
  // The right edge would be INT_MAX + INT_MAX, beyond an int, and must still count as outside.
  EXPECT_FALSE(ClipCaptureScreenTexture(INT_MAX, 0, INT_MAX, 4, false));
  EXPECT_TRUE(log.Has("holds nothing"));
  EXPECT_EQ(GetLastScreenshotTexture2D(), clip);
}

TEST_F(Capture, AScreenshotFromAFileIsSavedByteForByte) {
  // Encoding the picture again would lose the trailer, so equal bytes mean that the file's own
  // content was kept.
  const std::string bytes = PlainTexture(kBlue)->EncodeToPNG() + "trailer";
  const std::string file = folder.Write("photo.png", bytes);
  for (const std::string& source : {file, "file://" + file}) {
    EXPECT_THAT(CaptureScreenFromFile(source)->GetPixel(0, 0), Near(kBlue));
    EXPECT_EQ(io::ReadFile(SaveLastScreenshotToTemporaryFolder()), bytes);
  }
  ReleaseLastScreenshot();
  EXPECT_FALSE(GetLastScreenshotTexture2D());
  // A picture from a file can still be saved after its release, whereas a failed load or a
  // released render leaves nothing to save.
  EXPECT_TRUE(SaveLastScreenshot(folder / "released.png"));
  EXPECT_EQ(io::ReadFile(folder / "released.png"), bytes);
  EXPECT_FALSE(CaptureScreenFromFile(folder / "missing.png"));
  EXPECT_FALSE(SaveLastScreenshot(folder / "none.png"));

  CaptureScreen(false);
  ReleaseLastScreenshot();
  EXPECT_FALSE(SaveLastScreenshot(folder / "none.png"));
  EXPECT_FALSE(io::FileExists(folder / "none.png"));
}

TEST_F(Capture, ThePhoneHearsOfAnAlbumPictureOnlyOnceItIsWritten) {
  Calendar::Set({2024, 3, 7, 15, 4, 5});
  // With no picture to save, the phone is asked for the album's path (5) but gets no notice of a
  // new file (17 and 34).
  SaveLastScreenshotToSystemAlbum("Pets");
  EXPECT_THROW(SaveGifToSystemAlbum(folder / "Moves/missing.gif"), std::exception);
  EXPECT_THAT(std::exchange(phone().received, {}), ElementsAre("5 Pets", "5 Moves"));

  CaptureScreen(false);
  SaveLastScreenshotToSystemAlbum("Pets");
  const std::string file = folder / "data/files/Album/Pets/20240307150405.png";
  EXPECT_THAT(std::exchange(phone().received, {}), ElementsAre("5 Pets", "17 " + file, "34 " + file));
  EXPECT_THAT(Texture2D::Decode(io::ReadFile(file))->GetPixel(20, 20), Near(kRed));

  // A second picture of the same second is kept beside the first.
  SaveTextureToSystemAlbum(*PlainTexture(kBlue), "Pets");
  SaveTextureToSystemAlbum(*PlainTexture(kGreen), "Pets");
  EXPECT_THAT(Texture2D::Decode(io::ReadFile(file))->GetPixel(20, 20), Near(kRed));
  for (const auto& [suffix, color] : {std::pair{"-2", kBlue}, std::pair{"-3", kGreen}}) {
    const std::string next = folder / fmt::format("data/files/Album/Pets/20240307150405{}.png", suffix);
    EXPECT_THAT(Texture2D::Decode(io::ReadFile(next))->GetPixel(0, 0), Near(color)) << suffix;
  }
  EXPECT_THAT(phone().TextsOf(34), ElementsAre(testing::EndsWith("-2.png"), testing::EndsWith("-3.png")));
  phone().received.clear();

  SaveGifToSystemAlbum(folder.Write("Moves/a.gif", "GIF89a"));
  EXPECT_EQ(io::ReadFile(phone().TextsOf(34).at(0)), "GIF89a");
  phone().SetAnswer(5, std::nullopt);
  EXPECT_THROW(SaveTextureToSystemAlbum(*PlainTexture(kBlue), "Pets"), Error);
}

TEST_F(Capture, AWatermarkIsStampedInTheFrameAfterItsWait) {
  const auto watermark = Square(kGreen, 20);
  StartWatermark(watermark, 0);
  EXPECT_TRUE(log.Has("Please use CaptureScreen before call me!"));

  CaptureScreen(false);
  StartWatermark(watermark, 0);
  // Even a wait of 0 takes two frames: the first raises the camera's depth, the second delivers
  // the stamped screenshot and puts the depth and the watermark back.
  Step();
  EXPECT_THAT(stamped, IsEmpty());
  EXPECT_EQ(camera->depth(), 50);
  Step();
  ASSERT_THAT(stamped, ElementsAre(GetLastScreenshotTexture2D()));
  EXPECT_THAT(stamped[0]->GetPixel(20, 20), Near(kRed));
  EXPECT_THAT(stamped[0]->GetPixel(60, 20), Near(kGreen));
  EXPECT_FALSE(watermark->activeSelf());
  EXPECT_EQ(camera->depth(), 0);
}

TEST_F(Capture, AReplacedOrAbandonedWatermarkLeavesTheSceneAsItWas) {
  const auto first = Square(kGreen, 20);
  const auto second = Square(kBlue, 20);
  CaptureScreen(false);
  StartWatermark(first, 0);
  StartWatermark(second, 0.1f);
  EXPECT_FALSE(first->activeSelf());
  ReleaseLastScreenshot();
  Advance(0.2);
  EXPECT_THAT(stamped, IsEmpty());
  EXPECT_FALSE(second->activeSelf());
  EXPECT_EQ(camera->depth(), 0);
}

using Splash = Capture;

TEST_F(Splash, CoversTheScreenWithoutStretchingAndFadesOut) {
  // A square on a screen of 2 by 1: only its middle half shows.
  const auto picture = PlainTexture(kRed, 40, 40);
  // The picture is doubled to cover 80 by 40, so rows 10 to 29 show, each two pixels high: ten
  // green rows make 20 pixels. Painting rows 9 and 30 as well keeps red away from the cut.
  for (int y = 9; y < 31; ++y) {
    for (int x = 0; x < 40; ++x) picture->SetPixel(x, y, y < 20 ? kGreen : kBlue);
  }
  folder.Write("app/StreamingAssets/Splash/Default-Landscape.png", picture->EncodeToPNG());
  StaticSplash::Show("Splash");
  Step();
  EXPECT_THAT(AreaOfColor(kGreen), NearRect({0, 0, 80, 20}));
  EXPECT_THAT(AreaOfColor(kBlue), NearRect({0, 20, 80, 20}));

  StaticSplash::Hide();
  Advance(0.3);
  EXPECT_THAT(PixelAt({60, 5}), Near(Color{0, 0.5f, 0}, 0.07f));
  Advance(0.2);
  EXPECT_FALSE(GameObject::Find("__StaticSplash__"));
}

TEST_F(Splash, ThereIsOneAtATimeAndItIsPlainWithoutItsPicture) {
  StaticSplash::Hide();
  EXPECT_TRUE(log.Has("需要先调用StaticSplash.Show"));
  folder.Write("app/StreamingAssets/Splash/Default-Landscape.png", PlainTexture(kBlue)->EncodeToPNG());
  SetScreenSize(40, 80);
  StaticSplash::Show("Splash");
  StaticSplash::Show("Splash");
  EXPECT_EQ(log.Count("仅能存在一个静态Splash!"), 1);
  Scenes::Load(New<SceneAsset>());
  Step();
  EXPECT_EQ(CountPixels(kWhite), 40 * 80);

  // A splash that is fading no longer counts as the one allowed, so a new one can be shown beside
  // it until the fade ends.
  StaticSplash::Hide();
  StaticSplash::Show("Splash");
  EXPECT_EQ(FindObjectsOfType<StaticSplash>().size(), 2u);
  Advance(0.5);
  EXPECT_EQ(FindObjectsOfType<StaticSplash>().size(), 1u);
}

}  // namespace
}  // namespace playpen::QVUtils
