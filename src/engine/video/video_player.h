#pragma once

#include "engine/canvas/graphic.h"

namespace engine {

class AudioStream;
namespace video {
class VideoFeed;
}

enum class VideoLocation { AbsolutePath, RelativeToStreamingAssets, RelativeToPersistentData };
enum class VideoEvent { Started, Finished, Error };
enum class VideoError { None = 0, LoadFailed = 100, DecodeFailed = 200 };

/// Plays an MP4 file into a texture, with its sound, on unscaled time. It opens its file in the first frame
/// in which it is enabled and has one; disabling it closes the file.
class VideoPlayer : public Component {
 public:
  /// The error is `None` except with `VideoEvent::Error`, which ends the playing.
  Delegate<void(Ref<VideoPlayer>, VideoEvent, VideoError)> OnEvent;
  /// Lets it be heard while the rest of the app is silenced. It counts when a file begins to sound.
  bool ignoreListenerVolume = false;

  VideoPlayer();
  ~VideoPlayer() override;

  /// Plays this file from its start, in place of any other.
  void Open(VideoLocation location, std::string path);

  bool isPlaying() const { return m_feed && m_duration > 0; }
  /// 0 until the file has been opened.
  float durationMilliseconds() const { return static_cast<float>(m_duration * 1000); }
  /// The frame on show; nothing before the first.
  const Ref<Texture2D>& texture() const { return m_texture; }

  bool muted() const { return m_muted; }
  void SetMuted(bool muted);

  static void Describe(ClassBuilder<VideoPlayer>& type);

 private:
  void OnEnable() override { m_wantsToOpen = true; }
  void OnDisable() override { Close(); }
  void Update() override;

  std::string FullPath() const;
  void Close();
  void Play();
  void Show(Picture picture);
  void Sound(std::span<const std::int16_t> samples);
  void End(VideoError error);

  VideoLocation m_location = VideoLocation::RelativeToStreamingAssets;
  std::string m_path;
  bool m_muted = false;
  bool m_wantsToOpen = false;
  double m_time = 0;
  double m_duration = 0;
  Ref<Texture2D> m_texture;
  std::unique_ptr<video::VideoFeed> m_feed;
  std::unique_ptr<AudioStream> m_stream;
};

/// Shows a player's picture on a canvas, as large as fits into its rectangle. Until there is one it draws
/// nothing.
class VideoScreen : public Graphic {
 public:
  /// When it is not set, the player on the same object.
  Ref<VideoPlayer> player;

  Ref<Texture> mainTexture() const override;

  static void Describe(ClassBuilder<VideoScreen>& type);

 private:
  void LateUpdate() override;
  void OnPopulateMesh(Geometry& mesh) override;

  Vector2 m_pictureSize;
};

}  // namespace engine
