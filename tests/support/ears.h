#pragma once

#include <memory>
#include <string>
#include <vector>

namespace test {

inline constexpr int kSampleRate = 44100;

/// A mono WAV file of a sine wave.
std::string ToneWav(double seconds, float amplitude = 0.5f, double hertz = 441);

/// Hears what the current run plays, frame by frame. Make it before anything is played; as in the app, there
/// is silence without an `AudioListener`.
class Ears {
 public:
  Ears();

  /// The left channel since the last call.
  std::vector<float> Take();
  /// The loudest sample since the last call, apart from the first moment, in which a change of volume fades
  /// in.
  float TakePeak();

 private:
  std::shared_ptr<std::vector<float>> m_heard;
};

}  // namespace test
