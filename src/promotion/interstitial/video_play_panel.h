#pragma once

#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/video/video_player.h"
#include "promotion/display_models.h"
#include "shell/ui/web_image.h"

namespace playpen {

/// Plays a cached promotion video, with a countdown, a mute toggle and, when the server allows it, a skip
/// button. A video that cannot be played counts as skipped.
class VideoPlayPanel : public Component {
 public:
  Ref<engine::VideoScreen> video;  ///< Its `player` must be set.
  Ref<engine::Text> timeText;
  Ref<engine::Image> soundBtn;
  Ref<engine::Image> soundBtnMark;  ///< Shown while the video is muted.
  Ref<engine::Image> skipBtn;
  Ref<engine::Text> skipText;
  Ref<engine::Graphic> blockBtn;  ///< Takes the taps beside the video.
  Ref<WebImage> gameIcon;
  Ref<engine::Text> gameName;
  Ref<engine::Text> gameDesc;
  Ref<engine::Text> playText;

  void SetData(const Ref<DisplayInterstitialModel>& model, Action onVideoFinished, Action onClickSkip,
               Action onClickPlay);

  static void Describe(ClassBuilder<VideoPlayPanel>& type);

 private:
  void Start() override;
  void Update() override;
  void OnPlayerEvent(const Ref<engine::VideoPlayer>& player, engine::VideoEvent event,
                     engine::VideoError error);
  void ToggleSound();
  void Play();

  Ref<DisplayInterstitialModel> m_model;
  Action m_onVideoFinished;
  Action m_onClickSkip;
  Action m_onClickPlay;
  float duration = 0;    ///< In seconds; 0 until the player knows it.
  double startTime = 0;  ///< Unscaled. The countdown runs from here, so loading counts.
};

}  // namespace playpen
