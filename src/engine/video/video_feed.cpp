#include "engine/video/video_feed.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace engine::video {
namespace {

/// About a quarter of a second, which is also how far ahead the sound is written.
constexpr std::size_t kFramesAhead = 8;
/// But no more pixels than this, and never fewer than two frames: a large video is held a few frames ahead.
constexpr std::size_t kBytesAhead = std::size_t{32} << 20;
constexpr std::size_t kFewestFramesAhead = 2;
/// How far ahead of the playing time the sound is handed over.
constexpr double kSoundLeadSeconds = 0.25;

/// Left and right samples for `seconds`.
std::size_t SamplesOf(double seconds) {
  return static_cast<std::size_t>(std::max(seconds, 0.0) * kSampleRate) * kChannels;
}

/// How much sound is held decoded beyond what was handed over, whatever the length of the file's: less than
/// a megabyte. A file stores its sound in pieces of about a second beside its pictures, which the decoder
/// may hold back for a few frames.
const std::size_t kSamplesHeld = SamplesOf(4);
/// Before the first frame, when nothing plays that would make room.
const std::size_t kSamplesBeforePictures = SamplesOf(10);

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

bool VideoFeed::isFull() const {
  return m_ready.frames.size() >= m_framesAhead || (m_duration > 0 && m_ready.samples.size() >= kSamplesHeld);
}

bool VideoFeed::Offer(Decoded& decoded, double duration) {
  std::unique_lock lock(m_mutex);
  if (!decoded.frames.empty()) {
    m_duration = duration;
    m_framesAhead = FramesAheadOf(decoded.frames.front().picture);
  }
  for (Frame& frame : decoded.frames) m_ready.frames.push_back(std::move(frame));
  m_ready.samples.insert(m_ready.samples.end(), decoded.samples.begin(), decoded.samples.end());
  // Until the first frame nothing plays, so nothing would make room for more.
  if (m_duration == 0 && m_ready.samples.size() >= kSamplesBeforePictures)
    throw std::runtime_error("The video's sound comes too far ahead of its pictures");
  m_changed.notify_all();
  m_changed.wait(lock, [this] { return m_closing || !isFull(); });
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
    return !wait || m_ended || isFull();
  };
  m_changed.wait(lock, takeDueFrames);

  delivery.duration = m_duration;
  if (m_duration > 0) {
    const std::size_t due = SamplesOf(time + kSoundLeadSeconds);
    auto& ready = m_ready.samples;
    const auto taken =
        static_cast<std::ptrdiff_t>(std::min(ready.size(), due - std::min(due, m_samplesGiven)));
    delivery.samples.assign(ready.begin(), ready.begin() + taken);
    ready.erase(ready.begin(), ready.begin() + taken);
    m_samplesGiven += static_cast<std::size_t>(taken);
    if (taken > 0) m_changed.notify_all();
  }
  delivery.isOver = m_ended && m_ready.frames.empty();
  if (delivery.isOver) delivery.error = m_error;
  return delivery;
}

}  // namespace engine::video
