/*
 * Draws skeletons as meshes, and lets one of them take its pose from a state machine. Initialize
 * puts the asset's page materials both in m_pages and in the renderer's shared materials, so that
 * an index found in one holds for the other. On drawing, the pose is built into parts, and
 * MaterialFor picks the material of each.
 */
#include "engine/animation/animated_skeleton.h"

#include <algorithm>

#include "engine/animation/state_machine.h"

namespace engine {

void SkeletonView::Initialize(bool overwrite) {
  if (valid() && !overwrite) return;
  m_pages = skeletonAsset ? skeletonAsset->Materials() : std::vector<Ref<Material>>();
  SetSharedMaterials(m_pages);
  SkeletonPlayer::Initialize(overwrite);
}

void SkeletonView::SetMaterialOverride(const Ref<Material>& original, const Ref<Material>& replacement) {
  // Removing first keeps one entry at most for a page, and lets a null replacement clear the
  // override.
  std::erase_if(m_overrides, [&](const auto& entry) { return entry.first == original; });
  if (original && replacement) m_overrides.emplace_back(original, replacement);
}

Ref<Material> SkeletonView::GetMaterialOverride(const Ref<Material>& original) const {
  for (const auto& [page, replacement] : m_overrides) {
    if (page == original) return replacement;
  }
  return nullptr;
}

Ref<Material> SkeletonView::MaterialFor(const Ref<Material>& page) const {
  if (const Ref<Material> replacement = GetMaterialOverride(page)) return replacement;
  skeleton()->asset()->ReloadPage(*page);
  // A page that is not in the list gives the list's size as index, fails the test and is drawn
  // with itself.
  const std::size_t index = std::find(m_pages.begin(), m_pages.end(), page) - m_pages.begin();
  return index < std::min(m_pages.size(), sharedMaterials().size()) ? sharedMaterials()[index] : page;
}

Bounds SkeletonView::localBounds() const {
  return valid() ? skeleton()->CalculateBounds() : Bounds();
}

void SkeletonView::DrawVisible(DrawList& list) {
  if (!valid()) return;
  for (const Skeleton::Part& part : skeleton()->BuildParts()) {
    Submit(list, {&part.geometry, transform()->localToWorldMatrix(), MaterialFor(part.material).get()});
  }
}

void SkeletonView::Describe(ClassBuilder<SkeletonView>& type) {
  DescribeSkeleton(type);
  type.Method("SetMaterialOverride", &SkeletonView::SetMaterialOverride);
}

void StateDrivenSkeleton::LateUpdate() {
  const auto machine = GetComponent<StateMachinePlayer>();
  if (!valid() || !machine) return;
  SkeletonMixer& mixer = *animationState();
  for (int layer = 0; layer < machine->layerCount(); ++layer) {
    const Ref<Clip> clip = machine->CurrentClip(layer);
    if (!skeleton()->asset()->FindAnimation(clip->name())) {
      mixer.ClearTrack(layer);
      continue;
    }
    Ref<SkeletonPlayback> playback = mixer.GetCurrent(layer);
    if (!playback || playback->animationName() != clip->name()) {
      playback = mixer.SetAnimation(layer, clip->name(), false);
      playback->mixSeconds = 0;
    }
    // Time 2.25 of a looping clip wraps to 0.25, and on an animation of 2 seconds gives 0.5, even
    // if the clip has another length.
    playback->time = WrapTime(machine->NormalizedTime(layer), 1, clip->wrapMode) * playback->length();
  }
  Advance(0);
}

}  // namespace engine
