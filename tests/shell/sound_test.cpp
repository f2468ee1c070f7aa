/*
 * Checks the sound player by how loud its output is. Each run gets fresh ears and a hook that
 * hands out test tones, so an expected peak is a tone's amplitude times its volume, summed when
 * several play at once. The tests start sounds, move time on with Advance, then compare the next
 * peak or count the audio sources. The last fixture runs without the app object.
 */
#include "shell/hooks.h"
#include "shell/qv_sound_2d.h"
#include "support/app_test.h"
#include "support/ears.h"
#include "support/lua.h"

namespace playpen {
namespace {

using testing::ElementsAre;
using testing::FloatNear;

/// "Audio/music" is a second at 0.4, "Audio/ding" 0.2 s at 0.2, and "Audio/tick" 0.02 s.
class Sound : public test::AppTest {
 protected:
  void PrepareRun() override {
    m_ears.emplace();
    AppTest::PrepareRun();
    // Assigned after the base call, so the wiring done there cannot replace it. An unknown path
    // gives null, the case of a missing clip.
    shellHooks().LoadClip = [](std::string path) -> engine::Ref<engine::AudioClip> {
      if (path == "Audio/music") return engine::New<engine::AudioClip>(test::ToneWav(1, 0.4f));
      if (path == "Audio/ding") return engine::New<engine::AudioClip>(test::ToneWav(0.2, 0.2f));
      if (path == "Audio/tick") return engine::New<engine::AudioClip>(test::ToneWav(0.02));
      return nullptr;
    };
  }

  /// The loudest sample of the next tenth of a second.
  float Listen() {
    // Discards what was heard so far, so the peak covers only the time advanced below.
    m_ears->Take();
    Advance(0.1);
    return m_ears->TakePeak();
  }

  static testing::Matcher<float> About(float peak) { return FloatNear(peak, 0.02f); }
  static std::vector<engine::Ref<engine::AudioSource>> Sources() {
    return engine::FindObjectsOfType<engine::AudioSource>();
  }

 private:
  std::optional<test::Ears> m_ears;
};

TEST_F(Sound, MusicLoopsPausesAndIsNotRestartedByItsOwnName) {
  QVSound2D::PlayBackgroundMusic("music", 0.5f, 0.15f);
  EXPECT_THAT(Listen(), About(0));
  Advance(1.5);
  // By now the one-second clip has played for 1.45 s, so it must have looped. Neither call may
  // disturb it: the peak stays 0.4 * 0.5 = 0.2.
  QVSound2D::PlayBackgroundMusic("music", 1, 5);
  QVSound2D::PlayBackgroundMusic("missing");
  EXPECT_TRUE(log.Has(engine::LogType::Log, "QVSound2D: not found audio clip missing"));
  EXPECT_THAT(Listen(), About(0.2f));

  QVSound2D::PauseBackgroundMusic();
  EXPECT_THAT(Listen(), About(0));
  QVSound2D::ResumeBackgroundMusic();
  // About 1.55 s were played before the pause, 0.55 s into the loop; a restart would read nearly
  // 0.
  EXPECT_GT(Sources()[0]->time(), 0.4f);
  QVSound2D::StopBackgroundMusic();
  EXPECT_THAT(Listen(), About(0));
  QVSound2D::PlayBackgroundMusic("music");
  EXPECT_THAT(Listen(), About(0.4f));

  // A clip passed directly replaces the music, so the name "music" must start it again.
  QVSound2D::PlayBackgroundMusic(shellHooks().LoadClip("Audio/ding"));
  QVSound2D::PlayBackgroundMusic("music");
  EXPECT_THAT(Listen(), About(0.4f));
}

TEST_F(Sound, EachMuteSwitchSilencesItsPartAlsoAfterARestart) {
  // Each switch is paired with the peak it leaves: ding alone gives 0.2, music alone 0.4.
  const std::pair<void (*)(bool), float> switches[] = {
      {QVSound2D::SetMute, 0}, {QVSound2D::SetMuteBackground, 0.2f}, {QVSound2D::SetMuteSoundEffect, 0.4f}};
  const auto playBoth = [&] {
    QVSound2D::PlayBackgroundMusic("music");
    QVSound2D::PlayEffect("ding");
    return Listen();
  };
  for (const auto& [set, peak] : switches) {
    set(true);
    EXPECT_THAT(playBoth(), About(peak));
    // The setting must outlive the run, while the sounds must not.
    Restart();
    EXPECT_THAT(playBoth(), About(peak));
    set(false);
    Restart();
  }
  EXPECT_THAT(playBoth(), About(0.6f));
}

TEST_F(Sound, SettingMuteAlwaysTellsAndMutedEffectsTakeNoSource) {
  std::vector<bool> told;
  QVSound2D::OnMuteCallback().Add([&](bool mute) { told.push_back(mute); });
  QVSound2D::SetMute(false);
  EXPECT_THAT(told, ElementsAre(false));
  EXPECT_EQ(QVSound2D::PlayEffect("missing"), -1);
  EXPECT_TRUE(log.Has(engine::LogType::Warning, "QVSound2D: not found audio clip missing"));
  test::Lua lua;
  lua.Run("local id = 0\nid = QVSound2D.PlayEffect('pop')");
  EXPECT_TRUE(log.Has(engine::LogType::Warning, "QVSound2D: not found audio clip pop, asked for at chunk:2"));
  QVSound2D::SetMuteSoundEffect(true);
  EXPECT_EQ(QVSound2D::PlayEffect("ding"), -1);
  // The one source belongs to the music.
  EXPECT_EQ(Sources().size(), 1u);
}

TEST_F(Sound, IdleSourcesAreReusedUnderANewIdAndSpareOnesGo) {
  for (int id : {1, 2, 3}) EXPECT_EQ(QVSound2D::PlayEffect("tick"), id);
  Advance(0.05);
  EXPECT_FALSE(QVSound2D::IsPlaying(1));
  // The first three have ended, but too recently for their sources to be reused, so a fourth is
  // added.
  QVSound2D::PlayEffect("tick");
  EXPECT_EQ(Sources().size(), 1u + 4);

  Advance(0.1);
  const auto first = QVSound2D::FindEffect(1)->Source;
  EXPECT_EQ(QVSound2D::FindEffect(QVSound2D::PlayEffect("tick"))->Source, first);
  EXPECT_FALSE(QVSound2D::FindEffect(1));
  // After a second of idling only two effect sources are kept beside the music's.
  Advance(1);
  EXPECT_EQ(Sources().size(), 1u + 2);
}

TEST_F(Sound, APausedEffectKeepsItsSourceAndAStoppedOneFallsSilent) {
  for (int i = 0; i < 2; ++i) QVSound2D::PlayEffect("tick");
  const int id = QVSound2D::PlayEffect("ding", true, 0.5f);
  QVSound2D::PauseEffect(id);
  // Long enough for spare sources to go; the two ticks are idle, the paused effect must not count
  // as such.
  Advance(1.5);
  EXPECT_THAT(Listen(), About(0));
  QVSound2D::ResumeEffect(id);
  Advance(0.5);
  EXPECT_THAT(Listen(), About(0.1f));
  QVSound2D::StopAllEffect();
  EXPECT_THAT(Listen(), About(0));
  EXPECT_FALSE(QVSound2D::FindEffect(id));
  EXPECT_TRUE(QVSound2D::FindEffect(1));
}

TEST_F(Sound, OneShotsNeedTheListener) {
  QVSound2D::PlayEffectOneShot("music", 0.5f);
  EXPECT_THAT(Listen(), About(0.2f));
  QVSound2D::RemoveAudioListener();
  // Lets the removal take effect before the measured time begins.
  Step();
  EXPECT_THAT(Listen(), About(0));
  QVSound2D::CreateAudioListener();
  EXPECT_THAT(Listen(), About(0.2f));
}

TEST_F(Sound, AClipThatAScriptDidNotFindIsWarnedOf) {
  test::Lua lua;
  lua.Run("QVSound2D.PlayEffectOneShot(nil, 1)");
  EXPECT_EQ(log.Count("QVSound2D.PlayEffectOneShot: no clip was given"), 1);
  // A null clip still gets an id, unlike an unknown name, which gives -1.
  EXPECT_EQ(QVSound2D::PlayEffect(engine::Ref<engine::AudioClip>()), 1);
  EXPECT_EQ(log.Count("QVSound2D.PlayEffect: no clip was given"), 1);
}

using SoundWithoutTheApp = test::EngineTest;

TEST_F(SoundWithoutTheApp, DoesNothing) {
  const auto clip = engine::New<engine::AudioClip>(test::ToneWav(0.1));
  QVSound2D::PlayBackgroundMusic(clip);
  QVSound2D::SetMuteBackground(true);
  QVSound2D::StopAllEffect();
  EXPECT_EQ(QVSound2D::PlayEffect(clip), -1);
  EXPECT_FALSE(QVSound2D::IsPlaying(1));
}

}  // namespace
}  // namespace playpen
