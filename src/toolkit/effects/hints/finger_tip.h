#pragma once

#include "toolkit/effects/hints/periodic_hint.h"

namespace playpen {

/// What a finger hint plays.
enum class GrounpType {
  Single,        ///< The clip `m_aniName`.
  SequeneGroup,  ///< The clips of `m_nameList`, with the moves of `m_moveList` after them.
  RandomGroup,   ///< Nothing.
  PlayList,      ///< The steps of `m_moveList`.
};

/// A pointing hand that shows a child what to do. Its picture is on the child "Hand".
/// Only the clips "HandClick", "HandMove", "HandIn" and "HandDisappear" report their ends.
class FingerTip : public PeriodicHint {
 public:
  /// One step. A move with a time of 0 or less is a jump.
  class MoveToGameObject : public Record {
   public:
    std::string clipName;

    /// Where the hand goes: in a play list before the clip, and in a sequence after it.
    Ref<GameObject> go;
    float time = 0;
    engine::Ease ease = engine::Ease::Unset;

    // In a play list, the move after the clip and then, unless its time is negative, a fade.
    Ref<GameObject> finishGo;
    float finishTime = 0;
    engine::Ease finishEase = engine::Ease::Unset;
    float fadeOutHandTime = -1;

    static void Describe(ClassBuilder<MoveToGameObject>& type);
  };

  using EventTip = Delegate<void(Ref<FingerTip> sender, std::string clipName)>;

  GrounpType m_grounpType = GrounpType::Single;
  std::vector<std::string> m_nameList;
  std::vector<Ref<MoveToGameObject>> m_moveList;
  bool m_autoStartNextUpdate = true;  ///< What `m_updateOpen` becomes when a play list ends.
  bool m_antoResetPanelAlpha = true;  ///< Makes its widget panel opaque when a hint begins.
  bool m_dragTips = false;            ///< Whether `CanPlay` allows a hint during a drag.
  bool m_isDrag = false;              ///< Set by scripts.

  EventTip OnBeforePlaySetting;  ///< Opens every `Play`, with an empty name.
  EventTip OnBeforePlay;         ///< `PlayAnimation` has started a clip.
  EventTip OnPlayFinish;         ///< A clip has ended, and the next step has been arranged.
  EventTip OnAllPlayFinish;      ///< A play list has ended.

  void Play() override;
  void PlayAnimation(std::string name, bool resetHandPosition);
  bool CanPlay() const override;
  /// A fade of the hand goes on, and so does the play list after it.
  void Stop(bool resetTime, bool closeUpdate) override;

  void AniFinish(const std::string& clipName) override;
  virtual void AniFinishSingle(const std::string& clipName);
  virtual void AniFinishSequene(const std::string& clipName);
  virtual void AniFinishPlayList(const std::string& clipName);

  /// Both do nothing without an object, or outside `m_moveList`.
  void SetMoveToObject(const Ref<GameObject>& object, int index);
  void SetFinishObject(const Ref<GameObject>& object, int index);

  static void Describe(ClassBuilder<FingerTip>& type);

 private:
  void Awake() override;

  void PlaySingle();
  void PlaySequence();
  void PlayList();
  void ResetHand();
  void MoveOnto(const GameObject& target, float seconds, engine::Ease ease, const Action& then);
  void FadeOutHand(float seconds, const Action& then);
  void BeginStep(const Ref<MoveToGameObject>& step, const std::string& finishedClip);
  void EndPlayList(const std::string& finishedClip);

  Ref<Transform> hand() const { return transform()->Find("Hand"); }

  Vector3 m_handsPosition;
  Vector3 m_handsAngles;
};

}  // namespace playpen
