/*
 * Plays skeleton animations on layered tracks and fades between those on the same track. `Advance`
 * moves the clocks, starts waiting animations and reports ends, but leaves the skeleton alone.
 * `Apply` then poses it: it drops what is fully covered, puts the keyed values back to the setup
 * pose and adds the tracks from the lowest up. Within a track the newest playback is last in
 * `playing`, and the fading, the events and `GetCurrent` all rely on that order.
 */
#include "engine/animation/skeleton/mixer.h"

#include <fmt/core.h>

#include "engine/animation/curve.h"
#include "engine/core/class.h"
#include "engine/core/clock.h"

namespace engine {
namespace {

/// Beyond so many animations fading on one track, the oldest are cut off.
constexpr std::size_t kMostFading = 8;

}  // namespace

// Stays true for a looping playback after its first end, since `time` counts on through the loops.
// An animation of length 0 is complete from the start.
bool SkeletonPlayback::isComplete() const {
  return time + Clock::kTolerance >= length();
}

// Reports the first end and, when looping, each step into a later loop: with length 2, going from
// 3.9 to 4.1 raises the loop number from 1 to 2. Several ends within one call count as one.
bool SkeletonPlayback::Advance(float seconds) {
  const auto loopNumber = [&] {
    return length() > 0 ? std::floor((time + Clock::kTolerance) / length()) : 0;
  };
  const double loopBefore = loopNumber();
  // The fade runs on unscaled time, so it also finishes when `timeScale` is 0 or negative.
  m_age += std::abs(seconds);
  time += seconds * timeScale;
  const bool passedAnEnd = isComplete() && (!m_hasCompleted || (loop && loopNumber() > loopBefore));
  // Taken anew each time, so a playback whose `time` is set back before its end can complete
  // again.
  m_hasCompleted = isComplete();
  return passedAnEnd;
}

float SkeletonPlayback::MixFraction() const {
  // Returns exactly 1 once the fade is over, which `DropCovered` and `Blend` compare against. A
  // `mixSeconds` of 0 also ends here and is never divided by.
  return m_age + Clock::kTolerance < mixSeconds ? m_age / mixSeconds : 1;
}

// Adds empty tracks up to the one asked for. That may move the list, so a reference from an
// earlier call must not be kept.
SkeletonMixer::Track& SkeletonMixer::TrackAt(int track) {
  if (track < 0 || track >= kTrackCount) throw Error(fmt::format("There is no track {}", track));
  if (track >= std::ssize(m_tracks)) m_tracks.resize(track + 1);
  return m_tracks[track];
}

Ref<SkeletonPlayback> SkeletonMixer::NewPlayback(std::string_view name, bool loop) const {
  const Ref<SkeletonMotion> motion = m_asset->FindAnimation(name);
  if (!motion) throw Error(fmt::format("The skeleton \"{}\" has no animation \"{}\"", m_asset->name(), name));
  return New<SkeletonPlayback>(motion, loop);
}

// The fade time depends on the pair of names, so it is looked up before the new playback becomes
// the last. The first on a track keeps its own `mixSeconds`.
void SkeletonMixer::Begin(Track& track, const Ref<SkeletonPlayback>& playback) const {
  if (!track.playing.empty()) {
    playback->mixSeconds =
        m_asset->MixSeconds(track.playing.back()->animationName(), playback->animationName());
  }
  track.playing.push_back(playback);
}

Ref<SkeletonPlayback> SkeletonMixer::SetAnimation(int track, std::string_view name, bool loop) {
  // Made first, so an unknown name throws before the track has lost anything.
  const Ref<SkeletonPlayback> playback = NewPlayback(name, loop);
  TrackAt(track).waiting.clear();
  Begin(TrackAt(track), playback);
  return playback;
}

Ref<SkeletonPlayback> SkeletonMixer::AddAnimation(int track, std::string_view name, bool loop) {
  const Ref<SkeletonPlayback> current = GetCurrent(track);
  // With nothing to wait for, it starts at once.
  if (!current) return SetAnimation(track, name, loop);
  const Ref<SkeletonPlayback> playback = NewPlayback(name, loop);
  TrackAt(track).waiting.push_back(playback);
  return playback;
}

Ref<SkeletonPlayback> SkeletonMixer::GetCurrent(int track) const {
  if (track < 0 || track >= std::ssize(m_tracks) || m_tracks[track].playing.empty()) return nullptr;
  return m_tracks[track].playing.back();
}

void SkeletonMixer::ClearTrack(int track) {
  TrackAt(track) = {};
}

void SkeletonMixer::Advance(float seconds) {
  if (seconds == 0 || !std::isfinite(seconds)) return;
  std::vector<Ref<SkeletonPlayback>> completed;
  for (Track& track : m_tracks) {
    if (track.playing.empty()) continue;
    bool passedAnEnd = false;
    // Each pass overwrites the result, so what remains is that of the last and newest playback;
    // ends of animations that are fading out go unreported.
    for (const Ref<SkeletonPlayback>& playback : track.playing) passedAnEnd = playback->Advance(seconds);
    const Ref<SkeletonPlayback> current = track.playing.back();
    if (passedAnEnd && OnComplete) completed.push_back(current);
    // The second condition is for an animation queued after a single run had already ended: that
    // end is reported only once, so waiting for another would last forever. One animation at most
    // starts per track and call, and it starts at time 0.
    if (!track.waiting.empty() && (passedAnEnd || (!current->loop && current->isComplete()))) {
      Begin(track, track.waiting.front());
      track.waiting.erase(track.waiting.begin());
    }
  }
  // Last, because a subscriber may change the tracks.
  for (const Ref<SkeletonPlayback>& playback : completed) OnComplete(playback);
}

void SkeletonMixer::Apply(Skeleton& skeleton) {
  // Keys name bones and slots by their index in the asset, so they fit no other skeleton.
  if (skeleton.asset() != m_asset) throw Error("The skeleton is of another asset than the animations");
  // All tracks are reset before any is applied; in a single loop, the reset of a higher track
  // would wipe out what a lower one had just written. The reset is also needed because `Blend`
  // adds to the pose, which would otherwise grow with each call.
  for (Track& track : m_tracks) {
    DropCovered(skeleton, track);
    for (const Ref<SkeletonPlayback>& playback : track.playing)
      ResetKeyed(skeleton, *playback->m_motion, false);
  }
  for (const Track& track : m_tracks) {
    if (!track.playing.empty()) ApplyTrack(skeleton, track);
  }
}

/// Forgets the animations that a newer one has fully faded in over.
void SkeletonMixer::DropCovered(Skeleton& skeleton, Track& track) const {
  // `covered` ends as the index of the oldest playback to keep. With 10 playing it starts at 2; if
  // the one at index 5 has faded in fully, it becomes 5 and the five before it go.
  std::size_t covered = track.playing.size() > kMostFading ? track.playing.size() - kMostFading : 0;
  for (std::size_t i = covered; i < track.playing.size(); ++i) {
    if (track.playing[i]->MixFraction() == 1) covered = i;
  }
  // This is the last time that these playbacks touch the skeleton, so their attachments go back to
  // the setup here too.
  for (std::size_t i = 0; i < covered; ++i) ResetKeyed(skeleton, *track.playing[i]->m_motion, true);
  track.playing.erase(track.playing.begin(), track.playing.begin() + covered);
}

// Values without keys are left alone, so what other code has set on them survives.
void SkeletonMixer::ResetKeyed(Skeleton& skeleton, const SkeletonMotion& motion, bool withAttachments) const {
  for (const SkeletonMotion::BoneKeys& keys : motion.bones) {
    const BonePose& setup = m_asset->bones[keys.bone].pose;
    BonePose& pose = skeleton.bones()[keys.bone]->pose;
    if (!keys.position.empty()) pose.position = setup.position;
    if (!keys.rotation.empty()) pose.rotation = setup.rotation;
    if (!keys.scale.empty()) pose.scale = setup.scale;
  }
  for (const SkeletonMotion::SlotKeys& keys : motion.slots) {
    const SkeletonAsset::SlotSetup& setup = m_asset->slots[keys.slot];
    if (!keys.color.empty()) skeleton.slots()[keys.slot]->color = setup.color;
    if (withAttachments && !keys.attachment.empty()) skeleton.ShowAttachment(keys.slot, setup.attachment);
  }
}

void SkeletonMixer::ApplyTrack(Skeleton& skeleton, const Track& track) {
  // Every playback of the track is measured against this copy, not against what its neighbours
  // have already added.
  m_baseBones.clear();
  m_baseColors.clear();
  for (const Ref<SkeletonBone>& bone : skeleton.bones()) m_baseBones.push_back(bone->pose);
  for (const Ref<SkeletonSlot>& slot : skeleton.slots()) m_baseColors.push_back(slot->color);

  // From the newest back, each takes its share of the weight that is left; the oldest takes the rest.
  float weightLeft = 1;
  for (std::size_t i = track.playing.size(); i-- > 0;) {
    const SkeletonPlayback& playback = *track.playing[i];
    const float time =
        WrapTime(playback.time, playback.length(), playback.loop ? WrapMode::Loop : WrapMode::Hold);
    // With fractions of 0.25 for the newest and 0.5 for the next, three playbacks get 0.25, 0.375
    // and 0.375. The shares add up to 1, but where a playback has no keys for a value, its share
    // stays with the lower tracks' pose.
    const float weight = i == 0 ? weightLeft : weightLeft * playback.MixFraction();
    weightLeft -= weight;
    Blend(skeleton, *playback.m_motion, time, weight);
    // Attachments cannot be blended, so the newest playback alone decides them, from the start of
    // its fade.
    if (i + 1 < track.playing.size()) continue;
    for (const SkeletonMotion::SlotKeys& keys : playback.m_motion->slots) {
      if (!keys.attachment.empty()) skeleton.ShowAttachment(keys.slot, keys.attachment.Stepped(time));
    }
  }
}

/// Adds `weight` of the way from the lower tracks' pose to the animation's.
void SkeletonMixer::Blend(Skeleton& skeleton, const SkeletonMotion& motion, float time, float weight) const {
  for (const SkeletonMotion::BoneKeys& keys : motion.bones) {
    const BonePose& setup = m_asset->bones[keys.bone].pose;
    const BonePose& base = m_baseBones[keys.bone];
    BonePose& pose = skeleton.bones()[keys.bone]->pose;
    // Position keys are offsets from the setup pose, scale keys are factors on it, and rotation
    // keys are added to it.
    if (!keys.position.empty())
      pose.position += (setup.position + keys.position.Blended(time) - base.position) * weight;
    if (!keys.scale.empty()) pose.scale += (setup.scale * keys.scale.Blended(time) - base.scale) * weight;
    if (!keys.rotation.empty()) {
      const float wanted = setup.rotation + keys.rotation.Blended(time);
      // At full weight the plain difference lands exactly on the wanted angle. A partial weight
      // takes the shorter way round: from 350 to 10 at half weight gives 360, not 180.
      pose.rotation += weight == 1 ? wanted - base.rotation : DeltaAngle(base.rotation, wanted) * weight;
    }
  }
  for (const SkeletonMotion::SlotKeys& keys : motion.slots) {
    if (keys.color.empty()) continue;
    Color& color = skeleton.slots()[keys.slot]->color;
    // Unlike the bones' keys, colour keys are whole values and do not build on the setup.
    color = color + (keys.color.Blended(time) - m_baseColors[keys.slot]) * weight;
  }
}

void SkeletonPlayback::Describe(ClassBuilder<SkeletonPlayback>& type) {
  type.Field("loop", &SkeletonPlayback::loop, kScript)
      .Field("time", &SkeletonPlayback::time, kScript)
      .Field("timeScale", &SkeletonPlayback::timeScale, kScript)
      .Field("mixSeconds", &SkeletonPlayback::mixSeconds, kScript)
      .Property("animationName", &SkeletonPlayback::animationName)
      .Property("length", &SkeletonPlayback::length)
      .Property("isComplete", &SkeletonPlayback::isComplete);
}

// `Advance` and `Apply` are not registered here, so whoever owns the mixer has to call them.
void SkeletonMixer::Describe(ClassBuilder<SkeletonMixer>& type) {
  type.Event("OnComplete", &SkeletonMixer::OnComplete)
      .Method("SetAnimation", &SkeletonMixer::SetAnimation)
      .Method("AddAnimation", &SkeletonMixer::AddAnimation)
      .Method("GetCurrent", &SkeletonMixer::GetCurrent)
      .Method("ClearTrack", &SkeletonMixer::ClearTrack)
      .Method("ClearTracks", &SkeletonMixer::ClearTracks);
}

}  // namespace engine
