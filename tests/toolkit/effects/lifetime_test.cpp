/*
 * Destroys the objects of many effects, first from outside after 1.5 s, then from inside the
 * effect's own finish event, and checks that no tween or object is left. Both tests walk one
 * table: Begin builds an object from a row, hands the effect to the scripts as `effect` and runs
 * the row's start script. Some start scripts pass on the script function `finished`, so each test
 * defines it before its loop.
 */
#include "effect_test.h"
#include "engine/tween/tween.h"
#include "support/lua.h"
#include "toolkit/effects/tweens/tween_effect.h"

namespace playpen {
namespace {

/// The finish of an effect that reports it through a callback: the script's function `finished`.
constexpr const char* kCallback = "";
/// The finish of an effect whose event scripts do not see: `OnAllPlayFinish` of a `TweenEffectBase`.
constexpr const char* kHostEvent = "host";

struct Effect {
  const char* type;
  const char* fields;
  const char* start = "";  ///< A script that sets it going.
  const char* finishEvent = nullptr;
  const char* companion = R"({"type": "TextureWidget"})";  ///< A component that goes before the effect.
};

// The durations matter to both tests. CircleTip, for example, waits 0.6 s and plays a clip of one
// second, so it is still running when the first test destroys it at 1.5 s and has finished well
// before the second test looks at 3 s.
constexpr Effect kEffects[] = {
    {"AnimationControl01", R"("m_activePlay": true)", "", "OnOncePlayFinish"},
    {"AnimationControl02", R"("m_activePlay": true)", "", "OnOncePlayFinish"},
    {"AnimatorControl01", R"("m_activePlay": true, "m_loopTime": 2)", "", "OnOncePlayFinish"},
    {"AnimatorControl01", R"("m_activePlay": true)", "", "OnAllPlayFinish"},
    {"FingerTip", R"("m_interval": 0, "m_aniName": "HandClick")", "", "OnPlayFinish"},
    {"FingerTip", R"("m_interval": 0, "m_grounpType": "PlayList", "m_moveList": [{"clipName": "HandClick",
        "finishGo": "#Hand", "finishTime": 0.3, "fadeOutHandTime": 0.5}])",
     "", "OnAllPlayFinish"},
    {"CircleTip", R"("m_interval": 0.6)", "", "OnPlayFinish"},
    {"Parabola", R"("mContolPointArray": [[0, 0], [9, 9]], "mTotalTime": 2)", "effect:Run(true)",
     "OnPlayFinish"},
    {"Parabola", R"("mAutoDestroy": true)", "effect:Run({Vector3(), Vector3.one}, nil, 2, 9, true)",
     "OnPlayFinish"},
    {"MoveInOutScreenAdapter", R"("OutTime": 2)", "effect:MoveOut(finished, true)", kCallback},
    {"MoveInOutScreenAdapter", R"("InTime": 2)", "effect:SetOutScreenAndMoveIn(finished, false)", kCallback},
    {"TweenJump01", R"("m_autoPlay": true, "m_duration": 2)", "", kHostEvent},
    {"CircleTween01", ""},
    {"ParticleAnimator", "", "effect:Play()", nullptr,
     R"({"type": "ParticleEmitter", "playOnAwake": false})"},
    {"EyeBlink", R"("m_intervalMax": 1, "m_tweenMin": 1, "m_tweenMax": 1)"},
    {"Tween01", R"("m_XInterval": 1)"},
    {"Tween02", R"("m_alphaChangeInterval": [1, 1], "m_alphaChangeTime": [1, 1])"},
    {"Tween03", R"("m_alphaChangeInterval": [1, 1], "m_alphaChangeTime": [1, 1], "m_group1": ["#Hand"])"},
};

class EffectLifetimes : public EffectTest {
 protected:
  Ref<GameObject> Begin(const Effect& effect) {
    AddResource("Box.machine", R"({"layers": [{"states": [{"name": "Open", "clip": {"length": 1}}]}]})");
    const auto object = InstantiateJson(fmt::format(
        R"({{{}, "components": [{}, {{"type": "StateMachinePlayer", "machine": "Assets/Resources/Box.machine"}},
             {}, {{"type": "{}"{}{}}}]}})",
        kHand, PlayerOf({"HandClick", "CircleTip"}), effect.companion, effect.type,
        *effect.fields ? ", " : "", effect.fields));
    // The effect has to stay the last component in the JSON above, since it is taken from the back
    // of the list.
    lua.Set("effect", object->components().back());
    lua.Run(effect.start);
    return object;
  }

  test::Lua lua;
};

TEST_F(EffectLifetimes, DestroyingTheObjectMidwayLeavesNothingRunning) {
  lua.Run("finished = function() end");
  for (const Effect& effect : kEffects) {
    const auto object = Begin(effect);
    Advance(1.5);
    Destroy(object);
    // Gives anything left over two seconds to run without its object before the tweens are
    // counted.
    Advance(2);
    EXPECT_EQ(engine::tween::ActiveCount(), 0) << effect.type;
  }
}

TEST_F(EffectLifetimes, AFinishEventMayDestroyTheObject) {
  lua.Run("finished = function(sender) Object.Destroy(sender.gameObject) end");
  for (const Effect& effect : kEffects) {
    if (!effect.finishEvent) continue;
    const auto object = Begin(effect);
    // Compares pointers, not text, so a row has to use the constant kHostEvent itself; another
    // literal "host" need not match.
    if (effect.finishEvent == kHostEvent) {
      object->GetComponent<TweenEffectBase>()->OnAllPlayFinish.Add(
          [](Ref<TweenEffectBase> sender) { return Destroy(sender->gameObject()), false; });
    } else if (*effect.finishEvent) {
      // A CircleTip row, for example, runs effect.OnPlayFinish:Add(finished). The rows with
      // kCallback have already passed the function in their start script.
      lua.Run(fmt::format("effect.{}:Add(finished)", effect.finishEvent));
    }
    Advance(3);
    EXPECT_FALSE(object) << effect.type;
  }
}

}  // namespace
}  // namespace playpen
