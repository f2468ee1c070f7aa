#pragma once

#include "engine/scene/component.h"

namespace engine {

/// Sound is heard while any listener is enabled. It has no place in space: every source is equally near.
class AudioListener : public Component {
 public:
  /// Of all sound, from 0 to 1.
  static float volume();
  static void SetVolume(float volume);

  static void Describe(ClassBuilder<AudioListener>& type);

 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
