#pragma once

#include "toolkit/effects/hints/periodic_hint.h"

namespace playpen {

/// A highlight, such as a pulsing ring, that plays one clip. Only the clip "CircleTip" reports its end.
class CircleTip : public PeriodicHint {
 public:
  /// Held for scenes and scripts; the highlight does not read it.
  class MoveToGameObject : public Record {
   public:
    std::string clipName;
    Ref<GameObject> go;
    float time = 0.3f;
    engine::Ease ease = engine::Ease::InOutSine;

    static void Describe(ClassBuilder<MoveToGameObject>& type);
  };

  using EventPlayFinish = Delegate<void(Ref<CircleTip> sender, std::string clipName)>;

  std::vector<Ref<MoveToGameObject>> m_moveList;
  EventPlayFinish OnPlayFinish;

  CircleTip() { m_aniName = kClipName; }

  void Play() override;
  void PlayAnimation(const std::string& name) { PlayClip(name); }
  void AniFinish(const std::string& clipName) override;

  static void Describe(ClassBuilder<CircleTip>& type);

 private:
  static constexpr const char* kClipName = "CircleTip";

  void Awake() override;
};

}  // namespace playpen
