/*
 * Makes the animation types known to the engine: the wrap modes by name, the classes, and the
 * importers for clips, state machines and skeletons by file extension. All three importers are the
 * Import template, which hands the file's JSON and a reader for it to the asset type's own Read.
 */
#include "engine/animation/classes.h"

#include "engine/animation/animated_skeleton.h"
#include "engine/animation/canvas_skeleton.h"
#include "engine/animation/clip_player.h"
#include "engine/animation/particle_emitter.h"
#include "engine/animation/state_machine.h"
#include "engine/asset/importer.h"

namespace engine {
namespace {

// Needs an asset type with a static Read that takes the reader first and returns a Ref.
template <class Asset>
Ref<Asset> Import(const AssetFile& file) {
  JsonReader reader = file.Reader();
  return Asset::Read(reader, file.ReadJson());
}

}  // namespace

void RegisterAnimationClasses() {
  RegisterEnum<WrapMode>({{"Once", WrapMode::Once},
                          {"Loop", WrapMode::Loop},
                          {"PingPong", WrapMode::PingPong},
                          {"Hold", WrapMode::Hold}});
  Register<Keyframe, AnimationCurve, Clip, ClipEvent, ClipState, ClipPlayer, StateMachine,
           StateMachinePlayer>();
  Register<ParticleBurst, ParticleEmitter>();
  Register<SkeletonAsset, Skeleton, SkeletonBone, SkeletonSlot, SkeletonMixer, SkeletonPlayback,
           Attachment>();
  Register<SkeletonView, AnimatedSkeleton, StateDrivenSkeleton, CanvasSkeleton>();

  RegisterImporter<Clip>({".clip"}, Import<Clip>);
  RegisterImporter<StateMachine>({".machine"}, Import<StateMachine>);
  RegisterImporter<SkeletonAsset>({".skeleton"}, Import<SkeletonAsset>);
}

}  // namespace engine
