/*
 * Measures a frame in which many copies of one animated skeleton are posed and turned into meshes.
 * `MakeSnake` builds the asset in code, with a bone, a slot and a rotation track for each link,
 * and all the skeletons in a run share it. `PoseAndMesh` steps the runtime and then asks every
 * skeleton for its parts, counting allocations along with time.
 */
#include "engine/animation/animated_skeleton.h"
#include "engine/io/json_record.h"
#include "support/allocations.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kBones = 30;

/// A chain of bones with a picture on each, and an animation that turns all of them.
Ref<SkeletonAsset> MakeSnake() {
  const auto asset = New<SkeletonAsset>();
  const auto material = New<Material>();
  material->SetMainTexture(New<Texture2D>(8, 8));
  const auto scale = New<RegionAttachment>();
  scale->region = SkeletonRegion::Covering(material);
  scale->size = {10, 10};
  scale->UpdateCorners();

  // Three values pair with the three times 0, 0.5 and 1. The last equals the first, so the looping
  // motion joins up without a jump.
  Keys<float> swing{.values = {0, 20, 0}};
  JsonReader reader(Strictness::Strict);
  swing.times.Read(reader, Json::Parse("[[0, 0], [0.5, 0], [1, 0]]"), [](const Json&) {});

  const auto motion = asset->animations.emplace_back(New<SkeletonMotion>());
  motion->SetName("swing");
  motion->length = 1;
  for (int bone = 0; bone < kBones; ++bone) {
    // Bone 0 is the root; every other bone hangs 10 along from the one before, so each turn
    // carries on down the chain.
    asset->bones.push_back({.parent = bone > 0 ? std::optional(bone - 1) : std::nullopt, .pose = {{10, 0}}});
    asset->slots.push_back({.bone = bone, .attachment = "scale"});
    // The index serves for both bone and slot, which works because both lists grow by one each
    // round. All slots share the one attachment.
    asset->defaultSkin->SetAttachment(bone, "scale", scale);
    motion->bones.push_back({.bone = bone, .rotation = swing});
  }
  return asset;
}

/// One frame that poses and meshes that many skeletons.
void PoseAndMesh(benchmark::State& state) {
  Runtime runtime;
  const Ref<SkeletonAsset> asset = MakeSnake();
  std::vector<Ref<AnimatedSkeleton>> snakes;
  for (int i = 0; i < state.range(0); ++i) {
    // The asset has to be in place before `Initialize`, and the animation is set on the state only
    // after it.
    const auto snake = snakes.emplace_back(GameObject::Create()->AddComponent<AnimatedSkeleton>());
    snake->skeletonAsset = asset;
    snake->Initialize(false);
    snake->animationState()->SetAnimation(0, "swing", true);
  }
  const auto frame = [&] {
    runtime.Step(kFrame);
    // Asks for the mesh directly, so meshing is measured as well as posing. With 400 skeletons
    // that is 12,000 bones a frame.
    for (const auto& snake : snakes) benchmark::DoNotOptimize(snake->skeleton()->BuildParts().data());
  };
  // An uncounted frame first, so that one-time set-up and first allocations stay out of the
  // figures.
  frame();
  const bench::AllocationCounter allocations(state);
  for (auto _ : state) frame();
}
BENCHMARK(PoseAndMesh)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
