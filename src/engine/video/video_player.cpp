/*
 * Plays a video by pulling pictures and sound from a feed, and reports its start, end or failure
 * through OnEvent. Open only notes what to play; a later Update creates the feed. From then on
 * Play asks the feed in each Update for what is due at m_time, and passes it to the texture and
 * the audio stream. VideoScreen reads that texture and draws it centred, at the largest size that
 * fits.
 */
#include "engine/video/video_player.h"

#include "engine/audio/audio_stream.h"
#include "engine/io/application.h"
#include "engine/io/paths.h"
#include "engine/video/video_feed.h"

namespace engine {

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Open(VideoLocation location, std::string path) {
  Close();
  m_location = location;
  m_path = std::move(path);
  m_duration = 0;
  m_wantsToOpen = true;
}

// The choice is kept in m_muted because there may be no stream yet; Sound applies it when it makes
// one.
void VideoPlayer::SetMuted(bool muted) {
  m_muted = muted;
  if (m_stream) m_stream->SetVolume(muted ? 0 : 1);
}

std::string VideoPlayer::FullPath() const {
  if (m_location == VideoLocation::AbsolutePath) return m_path;
  const bool isInApp = m_location == VideoLocation::RelativeToStreamingAssets;
  return io::JoinPath(isInApp ? Application::streamingAssetsPath() : Application::persistentDataPath(),
                      m_path);
}

// The texture is left alone, so the last picture stays available after the end.
void VideoPlayer::Close() {
  m_feed.reset();
  m_stream.reset();
}

void VideoPlayer::Update() {
  // The path is tested first, so that without one the wish to open stays set for a later frame.
  if (!m_path.empty() && std::exchange(m_wantsToOpen, false)) {
    m_feed = std::make_unique<video::VideoFeed>(FullPath());
    m_time = m_duration = 0;
  }
  if (m_feed) Play();
}

void VideoPlayer::Play() {
  // The clock stands at 0 until the feed has given a duration, so time spent on opening is not
  // taken from the video.
  const bool hadStarted = isPlaying();
  if (hadStarted) m_time += Time::unscaledDeltaTime();
  auto delivery = m_feed->Take(m_time, Runtime::Current().options().frameSeconds > 0);
  m_duration = delivery.duration;
  if (delivery.picture) Show(std::move(*delivery.picture));
  if (!delivery.samples.empty()) Sound(delivery.samples);

  if (delivery.error) {
    Log::Warning("The video {} cannot be played: {}", m_path, *delivery.error);
    // An error before a duration is known counts as a failed load. The choice is made before End
    // closes the feed, which turns isPlaying false.
    End(isPlaying() ? VideoError::DecodeFailed : VideoError::LoadFailed);
  } else if (isPlaying() && !hadStarted) {
    OnEvent(this, VideoEvent::Started, VideoError::None);
  } else if (delivery.isOver && m_time >= m_duration) {
    End(VideoError::None);
  }
}

void VideoPlayer::Show(Picture picture) {
  if (m_texture) return m_texture->SetPicture(std::move(picture));
  m_texture = New<Texture2D>(std::move(picture));
}

void VideoPlayer::Sound(std::span<const std::int16_t> samples) {
  if (!m_stream) {
    m_stream = std::make_unique<AudioStream>(video::kSampleRate);
    m_stream->SetIgnoreListenerVolume(ignoreListenerVolume);
    SetMuted(m_muted);
  }
  m_stream->Write(samples);
}

void VideoPlayer::End(VideoError error) {
  // Closing first means that a handler finds isPlaying false, and it may call Open, since nothing
  // runs here after the event.
  Close();
  OnEvent(this, error == VideoError::None ? VideoEvent::Finished : VideoEvent::Error, error);
}

void VideoPlayer::Describe(ClassBuilder<VideoPlayer>& type) {
  type.Field("location", &VideoPlayer::m_location, kSaved)
      .Field("path", &VideoPlayer::m_path, kSaved)
      .Field("ignoreListenerVolume", &VideoPlayer::ignoreListenerVolume)
      .Property("muted", &VideoPlayer::muted, &VideoPlayer::SetMuted, kSaved | kScript)
      .Property("isPlaying", &VideoPlayer::isPlaying)
      .Property("durationMilliseconds", &VideoPlayer::durationMilliseconds)
      .Property("texture", &VideoPlayer::texture)
      .Event("OnEvent", &VideoPlayer::OnEvent)
      .Method("Open", &VideoPlayer::Open);
}

Ref<Texture> VideoScreen::mainTexture() const {
  const auto source = player ? player : GetComponent<VideoPlayer>();
  return source ? source->texture() : nullptr;
}

void VideoScreen::LateUpdate() {
  const auto picture = mainTexture();
  SetIfChanged(m_pictureSize, picture ? picture->size() : Vector2());
}

void VideoScreen::OnPopulateMesh(Geometry& mesh) {
  // Without a picture the size is zero, and the division below would fail.
  if (m_pictureSize == Vector2()) return;
  const Rect room = area();
  // A 1920 x 1080 picture in a 400 x 400 room takes the smaller scale, 0.208 and not 0.370, so
  // half is (200, 112.5).
  const Vector2 half =
      m_pictureSize * std::min(room.width / m_pictureSize.x, room.height / m_pictureSize.y) / 2.f;
  mesh.AddQuad(Rect::FromCorners(room.center() - half, room.center() + half), kWholeTexture,
               ToColor32(color()));
}

void VideoScreen::Describe(ClassBuilder<VideoScreen>& type) {
  type.Field("player", &VideoScreen::player);
}

}  // namespace engine
