#pragma once

#include "engine/animation/clip_state.h"

namespace engine {

/// A component that plays clips. While enabled, it is stepped in every frame after the tweens.
class ClipDriver : public Component {
 public:
  /// Moves on by so much time, shows the new pose and then sends the events that fell due.
  void Advance(float seconds);

 protected:
  /// Moves on and samples, and leaves the events to the caller: their receivers may change anything.
  virtual void Animate(float seconds, std::vector<ClipEvent>& due) = 0;

 private:
  void Awake() final;
};

}  // namespace engine
