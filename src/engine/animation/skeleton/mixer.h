#pragma once

#include "engine/animation/skeleton/skeleton.h"
#include "engine/core/delegate.h"

namespace engine {

/// One animation on one track of a `SkeletonMixer`.
class SkeletonPlayback : public Object {
 public:
  SkeletonPlayback(Ref<SkeletonMotion> motion, bool loop) : loop(loop), m_motion(std::move(motion)) {}

  bool loop;
  double time = 0;  ///< Counting on through the loops.
  float timeScale = 1;
  float mixSeconds = 0;  ///< How long it takes to fade in over what played before.

  const std::string& animationName() const { return m_motion->name(); }
  float length() const { return m_motion->length; }
  bool isComplete() const;

  static void Describe(ClassBuilder<SkeletonPlayback>& type);

 private:
  friend class SkeletonMixer;

  /// True when it has passed an end.
  bool Advance(float seconds);
  float MixFraction() const;

  Ref<SkeletonMotion> m_motion;
  float m_age = 0;
  bool m_hasCompleted = false;
};

/// Plays animations on tracks, each track over the lower ones. Only what an animation has keys for is
/// touched; once another has taken its place, that goes back to the setup pose.
class SkeletonMixer : public Object {
 public:
  static constexpr int kTrackCount = 64;

  /// Raised at each end of the newest animation of a track.
  Delegate<void(Ref<SkeletonPlayback>)> OnComplete;

  explicit SkeletonMixer(Ref<SkeletonAsset> asset) : m_asset(std::move(asset)) {}

  /// Fades the track over to an animation, and forgets those that were waiting. Both throw for an unknown
  /// name.
  Ref<SkeletonPlayback> SetAnimation(int track, std::string_view name, bool loop);
  /// Plays it when the one before has reached an end.
  Ref<SkeletonPlayback> AddAnimation(int track, std::string_view name, bool loop);

  /// Nothing for an empty track.
  Ref<SkeletonPlayback> GetCurrent(int track) const;

  /// Both leave the skeleton in the pose that it has.
  void ClearTrack(int track);
  void ClearTracks() { m_tracks.clear(); }

  void Advance(float seconds);
  /// Poses a skeleton of the same asset.
  void Apply(Skeleton& skeleton);

  static void Describe(ClassBuilder<SkeletonMixer>& type);

 private:
  struct Track {
    std::vector<Ref<SkeletonPlayback>> playing;  ///< Each fades in over those before it.
    std::vector<Ref<SkeletonPlayback>> waiting;
  };

  Track& TrackAt(int track);
  Ref<SkeletonPlayback> NewPlayback(std::string_view name, bool loop) const;
  void Begin(Track& track, const Ref<SkeletonPlayback>& playback) const;
  void ResetKeyed(Skeleton& skeleton, const SkeletonMotion& motion, bool withAttachments) const;
  void DropCovered(Skeleton& skeleton, Track& track) const;
  void ApplyTrack(Skeleton& skeleton, const Track& track);
  void Blend(Skeleton& skeleton, const SkeletonMotion& motion, float time, float weight) const;

  Ref<SkeletonAsset> m_asset;
  std::vector<Track> m_tracks;
  // The pose that the lower tracks have made.
  std::vector<BonePose> m_baseBones;
  std::vector<Color> m_baseColors;
};

}  // namespace engine
