/*
 * Makes the tween functions, the tween classes and the enums they take reachable from scripts by
 * name. RegisterTweenClasses is the way in: it passes the describing functions to RegisterStatic,
 * all under the one name "Tweens". A describer chains Static calls, and Defaults gives values to
 * the last parameters of the Static just before it. Where a C++ function is overloaded or takes a
 * shape struct, a lambda or a small template stands in between.
 */
#include "engine/tween/classes.h"

#include "engine/core/class.h"
#include "engine/tween/tweens.h"

namespace engine {
namespace {

using Subject = const Ref<Transform>&;

// Scripts give the shapes of jumps and shakes as plain arguments.

template <auto kJump>
Ref<Tween> JumpWith(Subject target, Vector3 end, float height, int hops, float duration, bool snapping) {
  // The braces fill the shape by position, so height, hops and snapping must stay in the order in
  // which the struct declares them. Snapping comes after duration in the script's argument list
  // because only trailing parameters can have defaults.
  return kJump(target, end, {height, hops, snapping}, duration);
}

// The shake to run is a template argument, so each instantiation is an ordinary function whose
// address Static can take.
template <auto kShake>
Ref<Tween> ShakeWith(Subject target, float duration, float strength, int vibrato, float randomness,
                     bool fadeOut) {
  return kShake(target, {strength, vibrato, randomness, fadeOut}, duration);
}

void DescribeTransformTweens(StaticBuilder& type) {
  // The script defaults are read from a default-built shape, so they follow the struct's own
  // defaults instead of repeating the numbers.
  const ShakeShape shake;
  // Scale has two overloads, so its bare address would be ambiguous; the lambdas select one by the
  // type of the end value. For the shakes the four defaults cover strength to fadeOut, which
  // leaves target and duration to be given.
  type.Static("Move", &tween::Move)
      .Static("LocalMove", &tween::LocalMove)
      .Static("LocalMoveX", &tween::LocalMoveX)
      .Static("LocalMoveY", &tween::LocalMoveY)
      .Static("Scale",
              [](Subject target, Vector3 end, float time) { return tween::Scale(target, end, time); })
      .Static("Scale", [](Subject target, float end, float time) { return tween::Scale(target, end, time); })
      .Static("Rotate", &tween::Rotate)
      .Defaults({RotateMode::Fast})
      .Static("LocalRotate", &tween::LocalRotate)
      .Defaults({RotateMode::Fast})
      .Static("LocalRotateTo", &tween::LocalRotateTo)
      .Static("BlendableLocalRotateBy", &tween::BlendableLocalRotateBy)
      .Defaults({RotateMode::Fast})
      .Static("Jump", &JumpWith<tween::Jump>)
      .Defaults({false})
      .Static("LocalJump", &JumpWith<tween::LocalJump>)
      .Defaults({false})
      .Static("Path", &tween::Path)
      .Static("LocalPath", &tween::LocalPath)
      .Static("ShakePosition", &ShakeWith<tween::ShakePosition>)
      .Defaults({shake.strength, shake.vibrato, shake.randomness, shake.fadeOut})
      .Static("ShakeScale", &ShakeWith<tween::ShakeScale>)
      .Defaults({shake.strength, shake.vibrato, shake.randomness, shake.fadeOut});
}

void DescribeOtherTweens(StaticBuilder& type) {
  type.Static("Property", &tween::Property)
      .Static("Tint", &tween::Tint)
      .Static("Fade", &tween::Fade)
      .Static("Value", &tween::Value)
      .Static("Sequence", &tween::Sequence)
      .Static("IsTweening", &tween::IsTweening)
      .Defaults({TweenRegistry::Main});
}

// Instantiated once for object ids and once for text ids; the type of the id selects the overload
// of Kill and Complete inside the lambdas.
template <class Id>
void DescribeStopping(StaticBuilder& type) {
  // With the id alone, Kill stops tweens where they are and looks in the Main registry; tweens
  // kept in Drag are reached only by naming it.
  type.Static("Kill", [](Id id, bool complete, TweenRegistry in) { return tween::Kill(id, complete, in); })
      .Defaults({false, TweenRegistry::Main})
      .Static("Complete", [](Id id, TweenRegistry in) { return tween::Complete(id, in); })
      .Defaults({TweenRegistry::Main});
}

void RegisterEases() {
  // These strings are the names scripts use. A new curve needs an entry here as well as in the
  // Ease enum and in the curve table, which is indexed by the enum's order.
  RegisterEnum<Ease>({
      {"Unset", Ease::Unset},           {"Linear", Ease::Linear},
      {"InSine", Ease::InSine},         {"OutSine", Ease::OutSine},
      {"InOutSine", Ease::InOutSine},   {"InQuad", Ease::InQuad},
      {"OutQuad", Ease::OutQuad},       {"InOutQuad", Ease::InOutQuad},
      {"InCubic", Ease::InCubic},       {"OutCubic", Ease::OutCubic},
      {"InOutCubic", Ease::InOutCubic}, {"InQuart", Ease::InQuart},
      {"OutQuart", Ease::OutQuart},     {"InOutQuart", Ease::InOutQuart},
      {"InQuint", Ease::InQuint},       {"OutQuint", Ease::OutQuint},
      {"InOutQuint", Ease::InOutQuint}, {"InExpo", Ease::InExpo},
      {"OutExpo", Ease::OutExpo},       {"InOutExpo", Ease::InOutExpo},
      {"InCirc", Ease::InCirc},         {"OutCirc", Ease::OutCirc},
      {"InOutCirc", Ease::InOutCirc},   {"InElastic", Ease::InElastic},
      {"OutElastic", Ease::OutElastic}, {"InOutElastic", Ease::InOutElastic},
      {"InBack", Ease::InBack},         {"OutBack", Ease::OutBack},
      {"InOutBack", Ease::InOutBack},   {"InBounce", Ease::InBounce},
      {"OutBounce", Ease::OutBounce},   {"InOutBounce", Ease::InOutBounce},
      {"Flash", Ease::Flash},           {"InFlash", Ease::InFlash},
      {"OutFlash", Ease::OutFlash},     {"InOutFlash", Ease::InOutFlash},
  });
}

}  // namespace

void RegisterTweenClasses() {
  Register<Tween, TweenSequence>();
  RegisterStatic("Tweens", DescribeTransformTweens);
  RegisterStatic("Tweens", DescribeOtherTweens);
  RegisterStatic("Tweens", DescribeStopping<Ref<Object>>);
  RegisterStatic("Tweens", DescribeStopping<std::string>);
  RegisterEases();
  RegisterEnum<LoopType>(
      {{"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}, {"Incremental", LoopType::Incremental}});
  RegisterEnum<RotateMode>({{"Fast", RotateMode::Fast},
                            {"FastBeyond360", RotateMode::FastBeyond360},
                            {"WorldAxisAdd", RotateMode::WorldAxisAdd},
                            {"LocalAxisAdd", RotateMode::LocalAxisAdd}});
  RegisterEnum<TweenRegistry>({{"Main", TweenRegistry::Main}, {"Drag", TweenRegistry::Drag}});
}

}  // namespace engine
