#pragma once

#include "engine/animation/clip.h"

namespace engine {

/// How far one player has come in one clip. It goes by the clip's name.
class ClipState : public Object {
 public:
  /// Whether a `ClipPlayer` advances and samples it.
  bool enabled = false;

  explicit ClipState(Ref<Clip> clip);

  const Ref<Clip>& clip() const { return m_clip; }

  /// Seconds, counting on through the loops.
  float time() const { return static_cast<float>(m_time); }
  void SetTime(float seconds);
  /// 1 at the first end.
  float normalizedTime() const;
  void SetNormalizedTime(float fraction) { SetTime(fraction * m_clip->length()); }
  bool hasReachedEnd() const { return m_time >= m_clip->length(); }

  /// Moves on, and appends the events that were passed going forwards.
  void Advance(double seconds, std::vector<ClipEvent>& due);

  /// Puts the clip's pose at this time on `root`. A child or component that is missing is logged once.
  void Sample(const GameObject& root);

  static void Describe(ClassBuilder<ClipState>& type);

 private:
  struct Binding {
    WeakRef<Object> target;
    bool reported = false;
  };

  Ref<Clip> m_clip;
  std::vector<Binding> m_bindings;  ///< One for each track.
  double m_time = 0;
  bool m_justSet = true;  ///< An event at exactly this time is still to come.
};

}  // namespace engine
