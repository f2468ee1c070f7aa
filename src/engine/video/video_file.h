#pragma once

#include <deque>
#include <memory>
#include <stdexcept>

#include "engine/render/picture.h"

namespace engine::video {

inline constexpr int kSampleRate = 44'100;
inline constexpr int kChannels = 2;

/// The largest video that is played: 1920 x 1080, either way up, which every phone that plays H.264 can
/// decode. Each frame is turned into 8 MiB of pixels at that size, and a few are held ahead.
inline constexpr int kMaxVideoLongSide = 1920;
inline constexpr int kMaxVideoShortSide = 1080;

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

  /// In seconds, to the end of its pictures or of its sound, whichever is later.
  double duration() const;
  /// As the header gives it.
  PictureSize size() const;

  /// Adds what the next packet yields. False at the end, after adding what the codecs had held back.
  bool DecodeMore(Decoded& decoded);

 private:
  struct Parts;
  std::unique_ptr<Parts> m_parts;
};

/// For a video larger than `kMaxVideoLongSide` x `kMaxVideoShortSide`, or one that does not say its size.
struct VideoTooLarge : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct VideoHeader {
  PictureSize size;
  double seconds = 0;  ///< As `VideoFile::duration` gives it.
};

/// The size and length of the video in the file, from its header alone. Throws as `VideoFile` does, for one
/// that is not sound, and `VideoTooLarge` before any frame is decoded.
VideoHeader CheckVideoHeader(const std::string& path);

}  // namespace engine::video
