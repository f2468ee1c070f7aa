/*
 * Writes the bytes of small clips into the test's data folder, opens them with a VideoPlayer and
 * steps the engine, then compares what reaches the screen, the ears and the event list. The
 * fixture does the writing and opening, and its handler collects the events in the order they
 * come. Two tests also go below the player, to the header check and to the feed of decoded
 * pictures and sound, with the same bytes that a player is then given.
 */
#include "engine/video/video_player.h"

#include <fmt/core.h>

#include "engine/video/video_feed.h"
#include "engine/video/video_file.h"

#include "support/ears.h"
#include "support/engine_test.h"
#include "support/pixels.h"
#include "support/sample_video.h"

namespace engine {
namespace {

using test::Near;
using testing::ElementsAre;
using testing::Pair;

class Video : public test::EngineTest {
 protected:
  // Each call writes over the same clip.mp4. The handler is attached after Open has returned, so
  // what the tests find in events was raised later, while the engine was stepping.
  Ref<VideoPlayer> Play(std::string_view bytes) {
    folder.Write("data/files/clip.mp4", bytes);
    const auto player = Spawn<VideoPlayer>();
    player->Open(VideoLocation::RelativeToPersistentData, "clip.mp4");
    player->OnEvent = [this](Ref<VideoPlayer>, VideoEvent event, VideoError error) {
      events.emplace_back(event, error);
    };
    return player;
  }

  // Grows across all the players that one test opens, so a test that loops over clips clears it
  // before each.
  std::vector<std::pair<VideoEvent, VideoError>> events;
};

TEST_F(Video, IsShownUprightAndInTimeWithoutBeingStretched) {
  const auto canvas = InstantiateJson(R"({"components": [{"type": "Canvas"}], "children": [
      {"components": [{"type": "RectTransform", "sizeDelta": [320, 600]}, {"type": "VideoScreen"}]}]})");
  const auto player = Play(test::SampleVideo(1));
  canvas->GetComponentInChildren<VideoScreen>()->player = player;
  // With the game clock stopped, the clip must still run from red at 0.4 seconds to blue at 0.6
  // and be over by 1.1.
  Time::SetTimeScale(0);

  Advance(0.4);
  EXPECT_NEAR(player->durationMilliseconds(), 1000, 1);
  // Filling the 320 x 600 rectangle would stretch the picture, but its white part is only 90 high.
  // White begins at y 384 and the probe at y 340 lies outside it, so a picture turned upside down
  // fails here.
  EXPECT_THAT(test::AreaOfColor(kWhite), test::NearRect({521.5f, 384, 320, 90}, 4));
  EXPECT_THAT(test::PixelAt({680, 340}), Near(test::kRed, 0.1f));
  Advance(0.2);
  EXPECT_THAT(test::PixelAt({680, 340}), Near(test::kBlue, 0.1f));
  EXPECT_TRUE(player->isPlaying());
  Advance(0.5);
  EXPECT_THAT(events, ElementsAre(Pair(VideoEvent::Started, VideoError::None),
                                  Pair(VideoEvent::Finished, VideoError::None)));
}

TEST_F(Video, IsHeardUnlessMutedOrDisabled) {
  test::Ears ears;
  InstantiateJson(R"({"components": [{"type": "AudioListener"}]})");
  const auto player = Play(test::SampleVideo(3));
  const auto peak = [&] {
    Step(5);
    // Sound from before a change is taken out and dropped, so that only the next 0.3 seconds count
    // towards the peak.
    ears.Take();
    Advance(0.3);
    return ears.TakePeak();
  };
  EXPECT_GT(peak(), 0.03f);
  player->SetMuted(true);
  EXPECT_LT(peak(), 0.001f);
  player->SetMuted(false);
  EXPECT_GT(peak(), 0.03f);
  player->SetEnabled(false);
  EXPECT_LT(peak(), 0.001f);
}

using ThreadedVideo = Video;

TEST_F(ThreadedVideo, ABadFileEndsInOneErrorEvent) {
  const std::string whole = test::SampleVideo(2);
  const std::pair<std::string, VideoError> cases[] = {
      {"", VideoError::LoadFailed},
      {"#EXTM3U\nfile:///etc/passwd\n", VideoError::LoadFailed},
      {whole.substr(0, 200), VideoError::LoadFailed},
      {whole.substr(0, whole.size() * 3 / 4), VideoError::DecodeFailed},
  };
  for (const auto& [bytes, error] : cases) {
    events.clear();
    Play(bytes);
    Advance(3);
    // Started may come first when the file is only cut short, so the list is searched rather than
    // compared whole. Three seconds outlast the 2-second clip, so a wrong Finished would have come
    // by now.
    EXPECT_THAT(events, testing::Contains(Pair(VideoEvent::Error, error)).Times(1)) << bytes.size();
    EXPECT_THAT(events, testing::Not(testing::Contains(testing::Key(VideoEvent::Finished))));
  }
}

TEST_F(ThreadedVideo, OneLargerThanAPhonePlaysIsRefusedFromItsHeader) {
  // The limit holds for a picture on its side too, and a width of 1922 is just past it.
  const struct {
    int width;
    int height;
    bool isPlayed;
  } cases[] = {{1920, 1080, true}, {1080, 1920, true}, {1922, 1080, false}, {8192, 4096, false}};
  for (const auto& [width, height, isPlayed] : cases) {
    SCOPED_TRACE(fmt::format("{} x {}", width, height));
    const std::string bytes = test::PlainVideo(width, height);
    const std::string path = folder.Write("data/files/clip.mp4", bytes);
    if (isPlayed) {
      EXPECT_EQ(video::CheckVideoHeader(path).size, (PictureSize{width, height}));
    } else {
      EXPECT_THROW(video::CheckVideoHeader(path), video::VideoTooLarge);
    }
    events.clear();
    const auto player = Play(bytes);
    Step(2);
    const auto expected = isPlayed ? Pair(VideoEvent::Started, VideoError::None)
                                   : Pair(VideoEvent::Error, VideoError::LoadFailed);
    EXPECT_THAT(events, ElementsAre(expected));
    EXPECT_EQ(static_cast<bool>(player->texture()), isPlayed);
    const std::string refusal = fmt::format(
        "The video clip.mp4 cannot be played: The video is {} x {} pixels, larger than the 1920 x 1080 that "
        "is "
        "played",
        width, height);
    // The message names the size, so refusals logged for the other cases are not counted.
    EXPECT_EQ(log.Count(refusal), isPlayed ? 0 : 1);
    DestroyImmediate(player);
  }
}

// However long its sound, a video holds only a little of it decoded, and plays to the end of the longer of
// its pictures and its sound.
TEST_F(ThreadedVideo, HoldsLittleOfALongSoundAhead) {
  constexpr double kSoundSeconds = 600;
  const std::string bytes = test::LongSoundVideo(kSoundSeconds);
  const std::string path = folder.Write("data/files/long.mp4", bytes);
  EXPECT_NEAR(video::CheckVideoHeader(path).seconds, kSoundSeconds, 0.5);

  // Taken as a player does: the frames that have fallen due, and the sound until a little after them.
  video::VideoFeed feed(path);
  constexpr std::size_t kSamplesASecond = 2 * video::kSampleRate;
  std::size_t taken = 0;
  // The feed may run at most 0.3 seconds ahead: 0.3 seconds of sound at time 0, and 2.3 at time 2,
  // where the check after the loop wants at least 2. A step of 0.25 is exact in binary, so the
  // loop does reach 2.
  for (double time = 0; time <= 2; time += 0.25) {
    const video::VideoFeed::Delivery delivery = feed.Take(time, true);
    EXPECT_NEAR(delivery.duration, kSoundSeconds, 0.5);
    taken += delivery.samples.size();
    EXPECT_LE(taken, (time + 0.3) * kSamplesASecond) << time;
  }
  EXPECT_GE(taken, 2 * kSamplesASecond);

  const auto player = Play(bytes);
  Advance(5);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_NEAR(player->durationMilliseconds(), kSoundSeconds * 1000, 500);
  EXPECT_THAT(events, ElementsAre(Pair(VideoEvent::Started, VideoError::None)));
}

TEST_F(ThreadedVideo, ASubscriberMayDestroyThePlayerWhileItDecodes) {
  const auto player = Play(test::SampleVideo(2));
  // Replaces the recorder that Play attached. The player is destroyed inside its own callback, and
  // the reference held by the test must then read as empty.
  player->OnEvent = [](Ref<VideoPlayer> sender, VideoEvent, VideoError) { DestroyImmediate(sender); };
  Step(2);
  EXPECT_FALSE(player);
}

}  // namespace
}  // namespace engine
