/*
 * Reads sound files that lie in memory, by giving libsndfile callbacks over a string view.
 * `ProbeSound` asks only for the format, while `DecodeSound` reads floats chunk by chunk and turns
 * them into 16-bit stereo. Each makes a `Reader` for the length of the call, so the caller's bytes
 * need last no longer than that.
 */
#include "engine/audio/sound_file.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace engine::audio {
namespace {

/// About 25 minutes at 44.1 kHz, and 256 MB when decoded.
constexpr int64_t kMostFrames = int64_t{1} << 26;
constexpr int kChunkFrames = 4096;

/// Reads a sound file that lies in memory.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : m_bytes(bytes) {
    // The write callback is null, as the file is only read. `this` comes back to the callbacks as
    // `self`, so the reader must not change its address.
    SF_VIRTUAL_IO io{Length, Seek, Read, nullptr, Tell};
    m_file = sf_open_virtual(&io, SFM_READ, &m_info, this);
  }

  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  ~Reader() {
    if (m_file) sf_close(m_file);
  }

  std::optional<SoundFormat> Format() const {
    // `m_file` is null when libsndfile cannot open the bytes. The upper limit also keeps the
    // decoded size, 2^26 frames of 4 bytes, within the int that OpenAL takes.
    if (!m_file || m_info.frames <= 0 || m_info.frames > kMostFrames) return std::nullopt;
    return SoundFormat{m_info.channels, m_info.samplerate, m_info.frames};
  }

  /// Answers the number of frames read.
  sf_count_t ReadChunk(std::vector<float>& samples) {
    // The buffer must hold whole frames, with a float for each of the file's channels.
    samples.resize(static_cast<size_t>(kChunkFrames) * m_info.channels);
    return sf_readf_float(m_file, samples.data(), kChunkFrames);
  }

 private:
  static Reader& Self(void* self) { return *static_cast<Reader*>(self); }
  static sf_count_t Length(void* self) { return static_cast<sf_count_t>(Self(self).m_bytes.size()); }
  static sf_count_t Tell(void* self) { return Self(self).m_position; }

  static sf_count_t Seek(sf_count_t offset, int whence, void* self) {
    const sf_count_t length = Length(self);
    const sf_count_t base = whence == SEEK_SET ? 0 : (whence == SEEK_CUR ? Tell(self) : length);
    // Keeps the position between 0 and the length, since `copy` in `Read` throws beyond the end.
    // In 100 bytes, an offset of 20 from position 90 is cut to 10.
    return Self(self).m_position = base + std::clamp(offset, -base, length - base);
  }

  static sf_count_t Read(void* into, sf_count_t count, void* self) {
    Reader& reader = Self(self);
    // Copies no more than what is left, and so answers 0 at the end.
    const size_t copied = reader.m_bytes.copy(static_cast<char*>(into), count, reader.m_position);
    reader.m_position += static_cast<sf_count_t>(copied);
    return static_cast<sf_count_t>(copied);
  }

  std::string_view m_bytes;
  sf_count_t m_position = 0;
  SF_INFO m_info{};
  SNDFILE* m_file = nullptr;
};

int16_t ToSample(float value) {
  // `clamp` would let a NaN through, and converting that to an integer is undefined.
  if (std::isnan(value)) return 0;
  // 1.0 becomes 32767 and -1.0 becomes -32767; anything louder is cut to these.
  return static_cast<int16_t>(std::clamp(value, -1.0f, 1.0f) * std::numeric_limits<int16_t>::max());
}

}  // namespace

std::optional<SoundFormat> ProbeSound(std::string_view file) {
  return Reader(file).Format();
}

std::vector<int16_t> DecodeSound(std::string_view file) {
  Reader reader(file);
  const auto format = reader.Format();
  if (!format) return {};
  // Where the right sample lies in a frame: at 0 for mono, which repeats the left one, else at 1.
  // With six channels, frame 2 gives samples 12 and 13 of the chunk.
  const int right = format->channels > 1 ? 1 : 0;
  std::vector<int16_t> stereo;
  stereo.reserve(format->frames * kChannels);
  std::vector<float> chunk;
  for (sf_count_t frames = 0; (frames = reader.ReadChunk(chunk)) > 0;) {
    for (sf_count_t frame = 0; frame < frames; ++frame) {
      stereo.push_back(ToSample(chunk[frame * format->channels]));
      stereo.push_back(ToSample(chunk[frame * format->channels + right]));
    }
  }
  return stereo;
}

}  // namespace engine::audio
