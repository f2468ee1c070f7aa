#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/core/delegate.h"

namespace engine::audio {

class Playback;
class Speaker;

/// A run's sound: its speaker, its volume and everything that is playing. Lives in a slot.
class Mixer {
 public:
  Mixer();

  /// Opened on first use; null in a headless run and on a machine without sound.
  const std::shared_ptr<Speaker>& speaker();

  /// In place of a sound device, hands the stereo frames of each frame's time to `sink`. To be called before
  /// anything is played.
  void Record(int sampleRate, Delegate<void(std::span<const float>)> sink);

  /// Whether a sound ends when the device has played it, rather than by the engine's clock.
  bool followsDevice() const;

  float volume() const { return m_volume; }
  void SetVolume(float volume);

  /// Nothing is heard without a listener.
  void AddListener();
  void RemoveListener();

  void Add(Playback& playback) { m_playbacks.push_back(&playback); }
  void Remove(Playback& playback) { std::erase(m_playbacks, &playback); }

 private:
  void Advance(double seconds);
  void RenderFor(double seconds);
  void ApplyVolume();

  std::shared_ptr<Speaker> m_speaker;
  bool m_opened = false;
  float m_volume = 1;
  int m_listeners = 0;
  std::vector<Playback*> m_playbacks;

  Delegate<void(std::span<const float>)> m_sink;
  int m_sinkRate = 0;
  double m_framesOwed = 0;
};

}  // namespace engine::audio
