#include "engine/video/video_feed.h"

#include <algorithm>
#include <utility>

namespace engine::video {
namespace {

/// About a quarter of a second, which is also how far ahead the sound is written.
constexpr std::size_t kFramesAhead = 8;
/// But no more pixels than this, and never fewer than two frames: a large video is held a few frames ahead.
constexpr std::size_t kBytesAhead = std::size_t{32} << 20;
constexpr std::size_t kFewestFramesAhead = 2;

std::size_t FramesAheadOf(const Picture& picture) {
  const std::size_t bytes = picture.pixels.size() * sizeof(Color32);
  return std::clamp(kBytesAhead / std::max<std::size_t>(bytes, 1), kFewestFramesAhead, kFramesAhead);
}

}  // namespace

VideoFeed::VideoFeed(std::string path) : m_worker([this, path](const StopSignal&) { Decode(path); }) {}

VideoFeed::~VideoFeed() {
  const std::lock_guard lock(m_mutex);
  m_closing = true;
  m_changed.notify_all();
}

void VideoFeed::Decode(const std::string& path) {
  std::optional<std::string> error;
  try {
    VideoFile file(path);
    for (bool more = true; more;) {
      Decoded decoded;
      more = file.DecodeMore(decoded);
      if (!Offer(decoded, file.duration())) return;
    }
  } catch (const std::exception& failure) {
    error = failure.what();
  }
  const std::lock_guard lock(m_mutex);
  m_error = error || m_duration > 0 ? error : "The video has no frames";
  m_ended = true;
  m_changed.notify_all();
}

bool VideoFeed::Offer(Decoded& decoded, double duration) {
  std::unique_lock lock(m_mutex);
  if (!decoded.frames.empty()) {
    m_duration = duration;
    m_framesAhead = FramesAheadOf(decoded.frames.front().picture);
  }
  for (Frame& frame : decoded.frames) m_ready.frames.push_back(std::move(frame));
  m_ready.samples.insert(m_ready.samples.end(), decoded.samples.begin(), decoded.samples.end());
  m_changed.notify_all();
  m_changed.wait(lock, [this] { return m_closing || m_ready.frames.size() < m_framesAhead; });
  return !m_closing;
}

VideoFeed::Delivery VideoFeed::Take(double time, bool wait) {
  Delivery delivery;
  std::unique_lock lock(m_mutex);
  const auto takeDueFrames = [&] {
    for (auto& frames = m_ready.frames; !frames.empty() && frames.front().time <= time; frames.pop_front()) {
      delivery.picture = std::move(frames.front().picture);
      m_changed.notify_all();
    }
    return !wait || m_ended || m_ready.frames.size() >= m_framesAhead;
  };
  m_changed.wait(lock, takeDueFrames);

  delivery.duration = m_duration;
  if (m_duration > 0) delivery.samples = std::exchange(m_ready.samples, {});
  delivery.isOver = m_ended && m_ready.frames.empty();
  if (delivery.isOver) delivery.error = m_error;
  return delivery;
}

}  // namespace engine::video
