#pragma once

#include <deque>
#include <memory>

#include "engine/render/picture.h"

namespace engine::video {

inline constexpr int kSampleRate = 44'100;

struct Frame {
  double time = 0;  ///< Seconds from the start.
  Picture picture;
};

/// Decoded and not yet played.
struct Decoded {
  std::deque<Frame> frames;
  std::vector<std::int16_t> samples;  ///< Left and right in turn, at `kSampleRate`.
};

/// Decodes an MP4 file from its start to its end. Everything here throws for a file that is not sound.
class VideoFile {
 public:
  explicit VideoFile(const std::string& path);
  ~VideoFile();

  /// In seconds.
  double duration() const;

  /// Adds what the next packet yields. False at the end, after adding what the codecs had held back.
  bool DecodeMore(Decoded& decoded);

 private:
  struct Parts;
  std::unique_ptr<Parts> m_parts;
};

}  // namespace engine::video
