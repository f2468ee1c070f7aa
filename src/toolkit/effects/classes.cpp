/*
 * Registers the enums and classes of the effects toolkit in one call to RegisterEffectClasses,
 * enums first. The lists are written by hand, so a new effect class or enumerator has to be added
 * here as well as where it is declared.
 */
#include "toolkit/effects/classes.h"

#include "toolkit/effects/dress_up/attachment_change.h"
#include "toolkit/effects/dress_up/cloth_render.h"
#include "toolkit/effects/dress_up/skin_change.h"
#include "toolkit/effects/hints/circle_tip.h"
#include "toolkit/effects/hints/finger_tip.h"
#include "toolkit/effects/pictures/dynamic_asset.h"
#include "toolkit/effects/pictures/dynamic_asset_manager.h"
#include "toolkit/effects/players/animation_control.h"
#include "toolkit/effects/players/animator_control.h"
#include "toolkit/effects/players/particle_animator.h"
#include "toolkit/effects/players/skeleton_animation_ex.h"
#include "toolkit/effects/tweens/blink.h"
#include "toolkit/effects/tweens/idle_fades.h"
#include "toolkit/effects/tweens/orbit.h"
#include "toolkit/effects/tweens/parabola.h"
#include "toolkit/effects/tweens/screen_slide.h"
#include "toolkit/effects/tweens/tween_configs.h"
#include "toolkit/effects/tweens/tween_effect.h"
#include "toolkit/effects/tweens/wobble.h"

namespace playpen {
namespace {

// Each string is the registered name of its enumerator and matches the C++ spelling, unusual ones
// such as "SequeneGroup" included. Renaming an enumerator in C++ leaves its string as it was, so
// scripts or data that use the name keep the old one until the string is changed too.
void RegisterEnums() {
  RegisterEnum<BlinkCate>({{"blinkClose", BlinkCate::blinkClose}, {"blinkOpen", BlinkCate::blinkOpen}});
  RegisterEnum<GrounpType>({{"Single", GrounpType::Single},
                            {"SequeneGroup", GrounpType::SequeneGroup},
                            {"RandomGroup", GrounpType::RandomGroup},
                            {"PlayList", GrounpType::PlayList}});
  RegisterEnum<StartOffset>({{"None", StartOffset::None},
                             {"X", StartOffset::X},
                             {"Y", StartOffset::Y},
                             {"Rand", StartOffset::Rand}});
  RegisterEnum<SizeType>({{"Width", SizeType::Width},
                          {"Height", SizeType::Height},
                          {"Both", SizeType::Both},
                          {"Define", SizeType::Define}});
}

}  // namespace

void RegisterEffectClasses() {
  RegisterEnums();

  Register<AnimationControlBase, AnimationControl01, AnimationControl02>();
  Register<AnimatorControlBase, AnimatorControl01, ControlAttribute, ParticleAnimator, SkeletonAnimationEx>();

  // The two MoveToGameObject types are distinct classes nested in different hints, so each is
  // listed with its outer class.
  Register<PeriodicHint, FingerTip, FingerTip::MoveToGameObject, CircleTip, CircleTip::MoveToGameObject>();

  Register<EyeBlink, CircleTween01, Tween01, IdleFade, Tween02, Tween03, Parabola, MoveInOutScreenAdapter>();
  Register<TweenEffectBase, TweenJump01, TweenerEventDelegate>();
  Register<LuaSingleTweenConfigBase, LuaSingleTweenConfigBase::LuaSingleTweenParticleConifg>();
  Register<ToLuaGameConfig, ToLuaGameConfigList, TweenConfig, TweenConfigArray>();

  Register<DynamicAssetManager, DynamicAssetData, TrimInfo, SpriteInfo, DynamicAsset, SetTextureScript>();
  // These three change what a skeleton wears: the first swaps the attachment in the slot, the
  // second edits a private skin, and the third paints into copies of the atlas pages.
  Register<SprelAttachmentChange, SprelAttachmentChange2, SprelClothRender>();
}

}  // namespace playpen
