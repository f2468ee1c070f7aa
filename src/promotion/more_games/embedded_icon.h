#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/canvas/pointer_events.h"
#include "promotion/more_games/big_button.h"
#include "shell/ui/web_image.h"

namespace playpen {

/// Where an icon stands. Reports carry the value's name.
enum class MoreGameType { moregame_butt_main_entry, moregame_butt_game_own };

/// A promoted app's icon that changes every 600 frames. A tap opens the phone's more-games dialog, after the
/// parental gate when the settings ask for it. What the icons of both UI systems have in common.
class MoreGameIcon : public Component {
 public:
  playpen::MoreGameType MoreGameType = playpen::MoreGameType::moregame_butt_game_own;

  static void Describe(ClassBuilder<MoreGameIcon>& type);

 protected:
  void ReportShow() const;
  /// After one tap, others are ignored until the frame count is a multiple of 60. Without a `sound` it plays
  /// the built-in one.
  void TakeTap(const Ref<engine::AudioClip>& sound = nullptr);

  std::string mCurrentUrl;  ///< The link of the last icon that had one.

 private:
  virtual void SetGameIcon() = 0;
  virtual Ref<engine::Canvas> CanvasForGate() = 0;

  void Update() override;
  void OnMoreGameClicked() const;

  bool isClickable = true;
};

/// The icon on a canvas. It downloads pictures that are not cached, and rounds their corners.
class EmbededMoreGameScript : public MoreGameIcon {
 public:
  bool isEmbedded = false;  ///< It is a part of something else, such as a big button.
  bool IsShowAdCornerMark = false;
  float CornerSizeScale = 0.3f;  ///< The mark's width, as a share of the icon's.

  /// The active icons that stand alone, and the active big buttons, that are wholly on the screen. Without a
  /// camera the main one is meant.
  static std::vector<Ref<EmbededMoreGameScript>> GetAllVisibleScripts(const Ref<engine::Camera>& camera = {});
  static std::vector<Ref<MoreGameBigButton>> GetAllVisibleBigMoreGame(const Ref<engine::Camera>& camera = {});

  static void Describe(ClassBuilder<EmbededMoreGameScript>& type);

 private:
  void Start() override;
  void SetGameIcon() override;
  Ref<engine::Canvas> CanvasForGate() override;

  Ref<WebImage> ReplacePlainImage() const;
  void SetCornerMark(const std::string& markType, float roundAngle);
  void ListenForTaps();

  Ref<WebImage> _rawImage;
  Ref<engine::RawImage> mMarker;
  bool isDragged = false;  ///< Since the last release.
};

/// The icon among widgets, beside a texture widget. It shows only pictures that are cached.
class NEXOEmbededMoreGameScript : public MoreGameIcon {
 public:
  bool mAddDragToParent = true;  ///< Whether the parent is what is tapped.
  Ref<engine::AudioClip> mClickedClip;

  static void Describe(ClassBuilder<NEXOEmbededMoreGameScript>& type);

 private:
  void Awake() override;
  void Start() override;
  void OnDestroy() override { Destroy(m_gateCanvas); }
  void SetGameIcon() override;
  Ref<engine::Canvas> CanvasForGate() override;

  Ref<GameObject> m_gateCanvas;
};

}  // namespace playpen
