#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <vector>

/// The back end: everything here takes stereo frames, and knows nothing of scenes.
namespace engine::audio {

class Voice;

/// Where sound comes out. Its buffers and voices keep it open.
class Speaker {
 public:
  /// The system's sound device; null when there is none.
  static std::shared_ptr<Speaker> OpenDevice();

  /// A speaker that plays only what `Render` asks of it; null when that cannot be had.
  static std::shared_ptr<Speaker> OpenLoopback(int sampleRate);

  struct Handles;
  explicit Speaker(const Handles& handles);
  Speaker(const Speaker&) = delete;
  Speaker& operator=(const Speaker&) = delete;
  ~Speaker();

  /// Of all its voices but the independent ones.
  void SetVolume(float volume);

  /// Fills `samples` with the next frames of a loopback speaker.
  void Render(std::span<float> samples);

  /// Directs the library's calls at this speaker.
  void Select() const;

 private:
  friend class Voice;

  std::unique_ptr<Handles> m_handles;
  std::vector<Voice*> m_voices;
  float m_volume = 1;
};

/// Frames that have been handed to a speaker.
class Buffer {
 public:
  Buffer(std::shared_ptr<Speaker> speaker, std::span<const int16_t> samples, int sampleRate);
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;
  ~Buffer();

  unsigned id() const { return m_id; }

 private:
  std::shared_ptr<Speaker> m_speaker;
  unsigned m_id = 0;
};

/// Plays buffers one after another. Silent when the speaker has run out of voices.
class Voice {
 public:
  explicit Voice(std::shared_ptr<Speaker> speaker);
  Voice(const Voice&) = delete;
  Voice& operator=(const Voice&) = delete;
  ~Voice();

  /// Adds a buffer after those not yet played.
  void Queue(std::shared_ptr<const Buffer> buffer);
  void SetVolume(float volume);
  /// An independent voice is not affected by the speaker's volume.
  void SetIndependent(bool isIndependent);
  void SetLoop(bool loop);

  /// Starts, or goes on after a pause; nothing while it is playing.
  void Play();
  void Pause();

  /// Whether the voice is neither playing nor paused.
  bool IsSpent() const;

 private:
  friend class Speaker;

  int Query(int property) const;
  void ApplyVolume();

  std::shared_ptr<Speaker> m_speaker;
  std::deque<std::shared_ptr<const Buffer>> m_queue;
  unsigned m_id = 0;
  float m_volume = 1;
  bool m_isIndependent = false;
};

}  // namespace engine::audio
