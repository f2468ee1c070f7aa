#pragma once

#include "promotion/interstitial/video_play_panel.h"

namespace playpen {

/// The end card of a video interstitial.
class FinalPanel : public Component {
 public:
  Ref<WebImage> bgImage;
  Ref<WebImage> gameIcon;
  Ref<engine::Text> gameName;
  Ref<engine::Text> gameDesc;
  Ref<engine::Image> playBtn;
  Ref<engine::Text> playText;
  Ref<engine::Image> closeBtn;

  void SetData(const Ref<DisplayInterstitialModel>& model, Action onClickClose, Action onClickPlay);

  static void Describe(ClassBuilder<FinalPanel>& type);

 private:
  void Start() override;
  void Play();

  Ref<DisplayInterstitialModel> m_model;
  Action m_onClickClose;
  Action m_onClickPlay;
};

/// Plays a promoted app's video, then shows its end card until that is closed.
class InterstitialVideoPanel : public Component {
 public:
  Ref<VideoPlayPanel> videoPanel;
  Ref<FinalPanel> finalPanel;

  void SetData(const Ref<DisplayInterstitialModel>& model);
  /// Opens the app's store page. The screen stays.
  void OnClickPlay();

  static void Describe(ClassBuilder<InterstitialVideoPanel>& type);

 private:
  void Start() override { ShowEndCard(false); }
  void ShowEndCard(bool isShown);
  void EndVideo();
  void Close();

  Ref<DisplayInterstitialModel> m_model;
};

}  // namespace playpen
