#pragma once

#include "engine/animation/clip_player.h"
#include "engine/tween/ease.h"
#include "foundation/vocabulary.h"

namespace playpen {

/// A hint that shows itself with a clip after some idle time. In between it is hidden by a scale of 0.
class PeriodicHint : public Component {
 public:
  Ref<engine::ClipPlayer> m_animation;  ///< Always that of its own object.
  bool m_updateOpen = true;             ///< Whether it shows by itself.
  float m_interval = 3;
  float m_time = 0;  ///< Idle seconds so far; they stand still while a clip plays.
  std::string m_aniName;
  std::vector<Ref<GameObject>> m_fromList;
  bool m_autoMoveSavePosition = true;  ///< Goes back to its first place after a hint.

  std::vector<Ref<GameObject>> m_tipsObjectList;
  bool m_useTipsObject = false;         ///< For `CanPlay`.
  bool m_moveToTipsObjectPlay = false;  ///< Shows on one of the tip objects, drawn at random.

  // As they were at creation.
  Vector2 m_position;
  Vector3 m_scale{1, 1, 1};

  virtual void Play() = 0;
  /// The message that a clip sends at its end.
  virtual void AniFinish(const std::string& clipName) = 0;
  /// Hides it at once.
  virtual void Stop(bool resetTime, bool closeUpdate);
  virtual void StopAnimation();

  void ActiveUpdate(bool open, bool playOnce);
  /// For scripts; the hint itself never asks.
  virtual bool CanPlay() const { return !m_useTipsObject || !m_tipsObjectList.empty(); }
  void RemoveTipsObject(const Ref<GameObject>& object);

  static void Describe(ClassBuilder<PeriodicHint>& type);

 protected:
  /// Saves its place and hides it, and makes those of the clips that it has report their ends.
  void SetUp(std::initializer_list<std::string_view> reportingClips);
  /// For a hint that has nothing to play.
  void SwitchOff();

  bool isReadyToPlay() const { return m_animation && !m_animation->isPlaying(); }
  void PlayClip(const std::string& name);
  /// Appears, on a tip object if so set.
  void ShowOnTip();
  void Show() { transform()->SetLocalScale(m_scale); }
  void Hide(bool restorePosition);
  void RestorePosition() { transform()->SetLocalPosition({m_position, 0}); }

  /// The local position that puts it on `target`.
  Vector3 PlaceOn(const GameObject& target) const;
  /// Does nothing without a target.
  void JumpOnto(const Ref<GameObject>& target);

 private:
  void Update() override;
};

}  // namespace playpen
