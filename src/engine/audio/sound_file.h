#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine::audio {

/// Sound is played as left and right samples in turn; one of each makes a frame.
inline constexpr int kChannels = 2;

struct SoundFormat {
  int channels = 0;
  int sampleRate = 0;
  int64_t frames = 0;
};

/// Reads the header of a WAV, Ogg or MP3 file. Nothing for other bytes, and for a sound that is
/// empty or too long to hold in memory.
std::optional<SoundFormat> ProbeSound(std::string_view file);

/// The file's frames in stereo, as far as it can be read. Mono is doubled; of more channels the
/// front pair is kept.
std::vector<int16_t> DecodeSound(std::string_view file);

}  // namespace engine::audio
