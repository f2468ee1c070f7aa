/*
 * Makes test tones and records what the mixer plays. ToneWav builds a WAV file in memory from
 * nested chunks, while Ears has the mixer hand over its samples and keeps one channel in a buffer.
 * Take empties that buffer, and TakePeak goes through Take, so either call uses up the sound for
 * both.
 */
#include "support/ears.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/mixer.h"
#include "engine/audio/sound_file.h"
#include "engine/core/runtime.h"

namespace test {
namespace {

// 44100 / 50 = 882 frames, or 20 ms.
constexpr size_t kFadeFrames = kSampleRate / 50;

std::string LittleEndian(int value, int bytes) {
  std::string text;
  for (int i = 0; i < bytes; ++i) text += static_cast<char>(value >> 8 * i);
  return text;
}

// The size counts the body alone. No padding is added, so a body needs an even length, as two-byte
// samples give.
std::string Chunk(const char* id, const std::string& body) {
  return id + LittleEndian(static_cast<int>(body.size()), 4) + body;
}

}  // namespace

std::string ToneWav(double seconds, float amplitude, double hertz) {
  std::string samples;
  for (int i = 0; i < std::lround(seconds * kSampleRate); ++i) {
    const double wave = std::sin(2 * std::numbers::pi * hertz * i / kSampleRate);
    samples += LittleEndian(static_cast<int>(wave * amplitude * INT16_MAX), 2);
  }
  const std::string pcmMono = LittleEndian(1, 2) + LittleEndian(1, 2);
  const std::string rates = LittleEndian(kSampleRate, 4) + LittleEndian(kSampleRate * 2, 4);
  const std::string sampleSize = LittleEndian(2, 2) + LittleEndian(16, 2);
  return Chunk("RIFF", "WAVE" + Chunk("fmt ", pcmMono + rates + sampleSize) + Chunk("data", samples));
}

Ears::Ears() : m_heard(std::make_shared<std::vector<float>>()) {
  // The callback shares ownership of the buffer, so it does not depend on this object staying
  // alive.
  engine::Slot<engine::audio::Mixer>().Record(kSampleRate, [heard = m_heard](std::span<const float> samples) {
    for (size_t i = 0; i < samples.size(); i += engine::audio::kChannels) heard->push_back(samples[i]);
  });
}

std::vector<float> Ears::Take() {
  return std::exchange(*m_heard, {});
}

float Ears::TakePeak() {
  const std::vector<float> heard = Take();
  float peak = 0;
  // A short recording loses at most its first half: of 1000 frames 500 are skipped, not 882.
  for (size_t i = std::min(kFadeFrames, heard.size() / 2); i < heard.size(); ++i) {
    peak = std::max(peak, std::abs(heard[i]));
  }
  return peak;
}

}  // namespace test
