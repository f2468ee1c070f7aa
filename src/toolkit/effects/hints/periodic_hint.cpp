/*
 * Counts idle time and calls the subclass's Play when the interval has passed. SetUp must run
 * first: it finds the clip player, without which the timer stands still, and saves the scale and
 * position that Show and RestorePosition write back. It also adds an event to the end of each
 * reporting clip, and that event brings control back to the subclass through AniFinish.
 */
#include "toolkit/effects/hints/periodic_hint.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/tween/tween.h"
#include "foundation/extensions.h"
#include "toolkit/scene/game_utils/screen.h"

namespace playpen {
namespace {

// The clip events call this name and Describe registers AniFinish under it, so the two must stay
// equal.
constexpr const char* kClipEndMethod = "AniFinish";

}  // namespace

void PeriodicHint::SetUp(std::initializer_list<std::string_view> reportingClips) {
  m_animation = GetComponent<engine::ClipPlayer>();
  for (const std::string_view clipName : reportingClips) {
    const Ref<engine::Clip> clip = m_animation ? m_animation->GetClip(clipName) : nullptr;
    // The event sits at the clip's full length and carries the clip's name, by which a handler
    // tells which clip has ended.
    if (clip) clip->AddEvent({clip->length(), kClipEndMethod, clip->name()});
  }
  // The scale has to be read before it is set to 0 below, or Show would have nothing to bring
  // back.
  m_scale = transform()->localScale();
  m_position = transform()->localPosition();
  transform()->SetLocalScale({});
}

void PeriodicHint::SwitchOff() {
  if (std::exchange(m_updateOpen, false)) StopAnimation();
}

void PeriodicHint::Update() {
  if (!m_updateOpen || !isReadyToPlay()) return;
  m_time += Time::deltaTime();
  // Summed frame times can fall a hair short of the interval through rounding; the tolerance saves
  // waiting one more frame.
  if (m_time + engine::Clock::kTolerance < m_interval) return;
  m_time = 0;
  Play();
}

void PeriodicHint::ActiveUpdate(bool open, bool playOnce) {
  m_updateOpen = open;
  if (playOnce) Play();
}

void PeriodicHint::Stop(bool resetTime, bool closeUpdate) {
  // A move still running would overwrite the position that Hide restores.
  engine::tween::Kill(transform());
  Hide(m_autoMoveSavePosition);
  if (closeUpdate) m_updateOpen = false;
  if (resetTime) m_time = 0;
}

void PeriodicHint::StopAnimation() {
  if (m_animation) m_animation->Stop();
}

void PeriodicHint::RemoveTipsObject(const Ref<GameObject>& object) {
  const auto found = std::find(m_tipsObjectList.begin(), m_tipsObjectList.end(), object);
  // Only the first match goes, so an object listed twice stays in the draw once.
  if (object && found != m_tipsObjectList.end()) m_tipsObjectList.erase(found);
}

void PeriodicHint::PlayClip(const std::string& name) {
  if (m_animation && !name.empty()) m_animation->Play(name);
}

void PeriodicHint::ShowOnTip() {
  Show();
  if (m_moveToTipsObjectPlay) JumpOnto(Extensions::GetRandom(m_tipsObjectList));
}

void PeriodicHint::Hide(bool restorePosition) {
  if (restorePosition) RestorePosition();
  transform()->SetLocalScale({});
  StopAnimation();
}

Vector3 PeriodicHint::PlaceOn(const GameObject& target) const {
  return GameUtils::World2Location(transform(), target.transform()->position(), false);
}

void PeriodicHint::JumpOnto(const Ref<GameObject>& target) {
  if (target) transform()->SetLocalPosition(PlaceOn(*target));
}

void PeriodicHint::Describe(ClassBuilder<PeriodicHint>& type) {
  type.Field("m_animation", &PeriodicHint::m_animation)
      .Field("m_updateOpen", &PeriodicHint::m_updateOpen)
      .Field("m_interval", &PeriodicHint::m_interval)
      .Field("m_time", &PeriodicHint::m_time)
      .Field("m_aniName", &PeriodicHint::m_aniName)
      .Field("m_fromList", &PeriodicHint::m_fromList)
      .Field("m_autoMoveSavePosition", &PeriodicHint::m_autoMoveSavePosition)
      .Field("m_tipsObjectList", &PeriodicHint::m_tipsObjectList)
      .Field("m_useTipsObject", &PeriodicHint::m_useTipsObject)
      .Field("m_moveToTipsObjectPlay", &PeriodicHint::m_moveToTipsObjectPlay)
      .Method("Play", &PeriodicHint::Play)
      .Method(kClipEndMethod, &PeriodicHint::AniFinish)
      .Method("Stop", &PeriodicHint::Stop)
      .Method("StopAnimation", &PeriodicHint::StopAnimation)
      .Method("ActiveUpdate", &PeriodicHint::ActiveUpdate)
      .Method("CanPlay", &PeriodicHint::CanPlay)
      .Method("RemoveTipsObject", &PeriodicHint::RemoveTipsObject);
}

}  // namespace playpen
