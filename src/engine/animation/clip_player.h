#pragma once

#include "engine/animation/clip_driver.h"

namespace engine {

/// Plays one of its clips at a time, by name.
class ClipPlayer : public ClipDriver {
 public:
  /// Plays the first clip when the object starts.
  bool playOnStart = false;

  std::vector<Ref<Clip>> clips() const;
  void SetClips(const std::vector<Ref<Clip>>& clips);

  /// Nothing when it has no clip of that name.
  Ref<Clip> GetClip(std::string_view name) const;
  Ref<ClipState> GetState(std::string_view name) const;

  /// Stops the other clips and plays this one on from its state's time. An unknown name logs an error and
  /// answers false.
  bool Play(std::string_view name);

  /// Both rewind, and leave the object in the pose that it has.
  void Stop();
  void Stop(std::string_view name);

  bool isPlaying() const;
  bool IsPlaying(std::string_view name) const;

  /// Shows the pose of the enabled clips at once.
  void Sample() { Advance(0); }

  static void Describe(ClassBuilder<ClipPlayer>& type);

 private:
  void Start() override;
  void Animate(float seconds, std::vector<ClipEvent>& due) override;

  std::vector<Ref<ClipState>> m_states;
};

}  // namespace engine
