#pragma once

#include <condition_variable>
#include <mutex>

#include "engine/core/worker.h"
#include "engine/video/video_file.h"

namespace engine::video {

/// Opens and decodes a file on a thread of its own, a few frames ahead of whoever plays it.
class VideoFeed {
 public:
  /// What has fallen due.
  struct Delivery {
    double duration = 0;             ///< 0 until the first frame is there.
    std::optional<Picture> picture;  ///< The latest one; those before it are dropped.
    std::vector<std::int16_t> samples;
    bool isOver = false;  ///< Nothing more will come.
    std::optional<std::string> error;
  };

  explicit VideoFeed(std::string path);
  ~VideoFeed();

  /// Takes the frames up to `time`, and the sound until a little after it. With `wait` it first lets the
  /// decoder get that far, which makes a stepped run repeatable. The decoder keeps a few frames and about a
  /// second of sound ahead of what has been taken, and waits for room beyond that.
  Delivery Take(double time, bool wait);

 private:
  void Decode(const std::string& path);
  /// Hands over what was decoded, then waits for room. False when the feed is closing.
  bool Offer(Decoded& decoded, double duration);
  /// Whether the decoder is to wait for frames or sound to be taken.
  bool isFull() const;

  std::mutex m_mutex;
  std::condition_variable m_changed;
  Decoded m_ready;
  double m_duration = 0;
  std::size_t m_framesAhead = 1;  ///< Set by the first frame's size.
  std::size_t m_samplesGiven = 0;
  std::optional<std::string> m_error;
  bool m_ended = false;
  bool m_closing = false;
  Worker m_worker;
};

}  // namespace engine::video
