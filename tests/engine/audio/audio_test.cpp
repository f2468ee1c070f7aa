/*
 * Plays tones and streams through the engine and judges them by the samples that reach `ears`. The
 * `Sound` tests start with a listener and a source; a test sets the source up, lets time pass,
 * then takes the samples or their peak. Taking also empties what was heard, so a reading covers
 * the time since the one before. The last two tests have no ears and look at `isPlaying` instead.
 */
#include <cstdlib>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_stream.h"
#include "engine/audio/mixer.h"
#include "engine/io/files.h"
#include "support/ears.h"
#include "support/engine_test.h"

namespace engine {
namespace {

constexpr float kTolerance = 0.02f;

Ref<AudioClip> Tone(double seconds, float amplitude = 0.5f) {
  return New<AudioClip>(test::ToneWav(seconds, amplitude));
}

// Counts a wave when a sample rises above 0.2, and not again until one falls below -0.2, so ripple
// around zero adds nothing. The tone must be louder than 0.2; at 441 waves a second, 0.3 s gives
// about 132.
int CountWaves(const std::vector<float>& samples) {
  int waves = 0;
  bool high = false;
  for (const float sample : samples) {
    if (sample > 0.2f && !std::exchange(high, true)) ++waves;
    if (sample < -0.2f) high = false;
  }
  return waves;
}

class Sound : public test::EngineTest {
 protected:
  float PeakOver(double seconds) {
    Advance(seconds);
    return ears.TakePeak();
  }

  test::Ears ears;
  Ref<AudioListener> listener = Spawn<AudioListener>();
  Ref<AudioSource> source = Spawn<AudioSource>();
};

TEST_F(Sound, ComesOutOfEachFormatAtItsPitchAndLength) {
  const std::string files[] = {test::ToneWav(0.3),
                               io::ReadFile(test::SourcePath("tests/engine/audio/data/tone.ogg")),
                               io::ReadFile(test::SourcePath("tests/engine/audio/data/tone.mp3"))};
  for (const std::string& file : files) {
    source->SetClip(New<AudioClip>(file));
    EXPECT_NEAR(source->clip()->length(), 0.3, 0.06);
    source->Play();
    Advance(0.5);
    EXPECT_NEAR(CountWaves(ears.Take()), 0.3 * 441, 3);
    EXPECT_FALSE(source->isPlaying());
  }
}

TEST_F(Sound, OfATemplatePlaysWhenItWakes) {
  AddResource("beep.wav", test::ToneWav(0.2));
  InstantiateJson(
      R"({"components": [{"type": "AudioSource", "clip": "Assets/Resources/beep.wav", "volume": 0.5}]})");
  EXPECT_NEAR(PeakOver(0.1), 0.25, kTolerance);
}

TEST_F(Sound, FromADamagedFileIsRefusedOrCutShort) {
  const std::string wav = test::ToneWav(0.4);
  // Thirty bytes end inside the WAV header, and a tone of no length leaves nothing to play. Half a
  // file, further down, still plays its 0.2 s.
  for (const std::string& file :
       {std::string(), std::string(999, 'x'), wav.substr(0, 30), test::ToneWav(0)}) {
    EXPECT_THROW(New<AudioClip>(file), Error);
  }
  source->PlayOneShot(New<AudioClip>(wav.substr(0, wav.size() / 2)));
  Advance(0.5);
  EXPECT_NEAR(CountWaves(ears.Take()), 0.2 * 441, 2);
}

TEST_F(Sound, FollowsEveryVolumeWhileItLoops) {
  source->SetClip(Tone(0.1));
  source->SetLoop(true);
  source->Play();
  // Volumes multiply: tone 0.5 x source 0.5 x listener 0.5 = 0.125. Neither muting nor losing the
  // listener or the clip's data stops playback, so `isPlaying` holds at each step.
  const std::pair<Action, float> steps[] = {
      {[] {}, 0.5f},
      {[&] { source->SetVolume(0.5f); }, 0.25f},
      {[] { AudioListener::SetVolume(0.5f); }, 0.125f},
      {[&] { source->SetMute(true); }, 0},
      {[&] { source->SetMute(false); }, 0.125f},
      {[&] { source->clip()->UnloadAudioData(); }, 0.125f},
      {[&] { DestroyImmediate(listener); }, 0},
  };
  for (const auto& [change, peak] : steps) {
    change();
    EXPECT_NEAR(PeakOver(0.25), peak, kTolerance);
    EXPECT_TRUE(source->isPlaying());
  }
  source->SetLoop(false);
  Advance(0.15);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(Sound, WaitsOutItsDelayAndGoesOnWhereItWasPaused) {
  source->SetClip(Tone(0.5));
  source->PlayDelayed(0.2f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(PeakOver(0.2), 0);
  EXPECT_NEAR(PeakOver(0.2), 0.5, kTolerance);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_NEAR(PeakOver(1), 0, kTolerance);
  source->Play();
  Advance(1);
  // The peaks read before took the first 0.2 s away; a restart instead of a resume would count 0.5
  // s here.
  EXPECT_NEAR(CountWaves(ears.Take()), 0.3 * 441, 2);
}

TEST_F(Sound, OfOneShotsAddsToTheClipAndEndsWithTheSource) {
  source->SetClip(Tone(2, 0.2f));
  source->Play();
  source->PlayOneShot(Tone(0.2, 0.4f), 0.5f);
  source->PlayOneShot(Tone(2, 0.3f));
  // The clip gives 0.2, the short shot 0.4 x 0.5 and the long one 0.3. The short one ends after
  // 0.2 s, which leaves 0.5; without the clip, 0.3 plays on.
  EXPECT_NEAR(PeakOver(0.2), 0.7, kTolerance);
  EXPECT_NEAR(PeakOver(0.2), 0.5, kTolerance);
  source->SetClip(nullptr);
  EXPECT_NEAR(PeakOver(0.2), 0.3, kTolerance);
  EXPECT_TRUE(source->isPlaying());
  DestroyImmediate(source);
  EXPECT_NEAR(PeakOver(0.2), 0, kTolerance);
}

TEST_F(Sound, OfAStreamPlaysInOrderAcrossPausesAndDrySpells) {
  AudioStream stream(test::kSampleRate);
  const auto write = [&](float level) {
    // A tenth of a second in two channels at one constant level, so the peak tells which block is
    // playing.
    stream.Write(std::vector<int16_t>(test::kSampleRate / 10 * 2, static_cast<int16_t>(level * INT16_MAX)));
  };
  write(0.2f);
  write(0.4f);
  EXPECT_NEAR(PeakOver(0.1), 0.2, kTolerance);
  EXPECT_NEAR(PeakOver(0.3), 0.4, kTolerance);
  stream.SetPaused(true);
  write(0.1f);
  write(0.6f);
  EXPECT_NEAR(PeakOver(0.3), 0, kTolerance);
  stream.SetPaused(false);
  EXPECT_NEAR(PeakOver(0.1), 0.1, kTolerance);
  stream.SetVolume(0.5f);
  EXPECT_NEAR(PeakOver(0.1), 0.3, kTolerance);
}

using Silence = test::EngineTest;

TEST_F(Silence, PlayingFollowsTheUnscaledClockAndOpensNoDevice) {
  const auto source = Spawn<AudioSource>();
  source->gameObject()->SetActive(false);
  source->SetClip(Tone(0.5));
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  source->gameObject()->SetActive(true);
  Time::SetTimeScale(0);
  // Even at time scale 0 the 0.5 s clip ends on the 30th step, as steps of 1/60 s would have it.
  Step(29);
  EXPECT_TRUE(source->isPlaying());
  Step();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FALSE(Slot<audio::Mixer>().speaker());
}

TEST(SilenceDeathTest, AMachineWithoutSoundIsNoError) {
  // In a process of its own, since the sound library reads its environment once.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto play = [] {
    // Must be set before the runtime starts. It limits OpenAL Soft to its wave file writer, so no
    // real device is opened.
    setenv("ALSOFT_DRIVERS", "wave", 1);
    Runtime runtime({.headless = false, .frameSeconds = 0.1});
    const auto source = GameObject::Create()->AddComponent<AudioSource>();
    source->PlayOneShot(Tone(0.15));
    runtime.Step();
    // The 0.15 s shot outlasts one frame of 0.1 s but not two.
    const bool played = source->isPlaying();
    runtime.Step();
    std::_Exit(played && !source->isPlaying() ? 0 : 1);
  };
  EXPECT_EXIT(play(), testing::ExitedWithCode(0), "no sound device");
}

}  // namespace
}  // namespace engine
