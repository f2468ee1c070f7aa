/*
 * Poses a skeleton with a mixer, both made from one asset in Initialize. Advance moves the mixer's
 * time on, applies the result to the skeleton and works out the world transform, calling
 * subscribers between these stages. A name that is set before the skeleton exists is only stored;
 * Initialize starts that animation later.
 */
#include "engine/animation/skeleton_player.h"

namespace engine {

std::string SkeletonPlayer::animationName() const {
  if (!valid()) return m_animationName;
  const Ref<SkeletonPlayback> current = m_mixer->GetCurrent(0);
  return current ? current->animationName() : "";
}

void SkeletonPlayer::SetAnimationName(std::string name) {
  if (name == m_animationName) return;
  m_animationName = std::move(name);
  if (!valid()) return;
  if (m_animationName.empty()) {
    m_mixer->ClearTrack(0);
  } else {
    TrySetAnimation();
  }
}

bool SkeletonPlayer::TrySetAnimation() {
  if (!m_skeleton->asset()->FindAnimation(m_animationName)) {
    Log::Warning("The skeleton \"{}\" has no animation \"{}\"", m_skeleton->name(), m_animationName);
    return false;
  }
  m_mixer->SetAnimation(0, m_animationName, loop);
  return true;
}

void SkeletonPlayer::Initialize(bool overwrite) {
  if (valid() && !overwrite) return;
  m_skeleton = skeletonAsset ? New<Skeleton>(skeletonAsset) : nullptr;
  m_mixer = skeletonAsset ? New<SkeletonMixer>(skeletonAsset) : nullptr;
  if (!valid()) return;
  if (!initialSkin.empty()) Guarded("initialSkin", [&] { m_skeleton->SetSkinByName(initialSkin); });
  // Advancing by 0 applies the new animation at once, without waiting for the next step, and calls
  // the subscribers too.
  if (!m_animationName.empty() && TrySetAnimation()) Advance(0);
}

void SkeletonPlayer::ClearState() {
  if (!valid()) return;
  m_mixer->ClearTracks();
  m_skeleton->SetToSetupPose();
  m_skeleton->UpdateWorldTransform();
}

void SkeletonPlayer::Advance(float seconds) {
  if (!valid()) return;
  // Held here, as a subscriber may give the component another skeleton.
  const Ref<Component> sender = dynamic_cast<Component*>(this);
  const Ref<Skeleton> skeleton = m_skeleton;
  const Ref<SkeletonMixer> mixer = m_mixer;

  skeleton->time += seconds * timeScale;
  mixer->Advance(seconds * timeScale);
  mixer->Apply(*skeleton);
  UpdateLocal(sender);
  skeleton->UpdateWorldTransform();
  // A subscriber may move bones here, which puts the first result out of date; without one the
  // second pass is skipped.
  if (UpdateWorld) {
    UpdateWorld(sender);
    skeleton->UpdateWorldTransform();
  }
  UpdateComplete(sender);
}

}  // namespace engine
