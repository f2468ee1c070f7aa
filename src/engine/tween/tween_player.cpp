/*
 * Once a frame, in the tween phase, moves every listed tween on by the frame's time and then drops
 * the finished ones from the list. The lookups behind killing, completing and counting share that
 * list, but work on copies of it, because the callbacks they set off may add tweens. Tweens inside
 * a sequence are passed over throughout, since the sequence plays them.
 */
#include "engine/tween/tween_player.h"

#include <algorithm>

#include "engine/core/time.h"

namespace engine {

TweenPlayer::TweenPlayer() {
  Runtime::Current().Hook(Phase::Tweens, [this] { Advance(); });
}

void TweenPlayer::Advance() {
  const float scaled = Time::deltaTime();
  const float unscaled = Time::unscaledDeltaTime();
  // By index, and only so far: tweens that callbacks start play from the next frame.
  for (std::size_t i = 0, count = m_tweens.size(); i < count; ++i) {
    // A callback may append and so move the vector's storage, which would break a reference to the
    // element. The pointer holds, as entries are erased only after the loop.
    Tween* tween = m_tweens[i].get();
    if (!tween || tween->m_nested || tween->m_killed) continue;
    if (tween->IsOrphaned()) {
      tween->Kill();
    } else if (!tween->m_paused && !tween->m_complete) {
      tween->Advance(tween->m_unscaled ? unscaled : scaled);
    }
  }
  // A completed tween that is not killed stays listed, so it can be restarted.
  std::erase_if(m_tweens,
                [](const Ref<Tween>& tween) { return !tween || tween->m_nested || tween->m_killed; });
}

template <class Test>
std::vector<Ref<Tween>> TweenPlayer::Select(Test test) {
  std::vector<Ref<Tween>> found;
  if (const TweenPlayer* player = ExistingSlot<TweenPlayer>()) {
    for (const Ref<Tween>& tween : player->m_tweens) {
      // Paused and kept completed tweens pass too. Orphans are left out even before the next step
      // kills them.
      if (tween && !tween->m_nested && test(*tween) && tween->isActive()) found.push_back(tween);
    }
  }
  return found;
}

std::vector<Ref<Tween>> TweenPlayer::Find(const Ref<Object>& targetOrId, TweenRegistry registry) {
  if (!targetOrId) return {};
  return Select(
      [&](const Tween& tween) { return tween.m_registry == registry && tween.Concerns(*targetOrId); });
}

std::vector<Ref<Tween>> TweenPlayer::Find(const std::string& id, TweenRegistry registry) {
  // Tweens without a text id store an empty one, so an empty search would match them all.
  if (id.empty()) return {};
  return Select([&](const Tween& tween) { return tween.m_registry == registry && tween.m_textId == id; });
}

int TweenPlayer::ActiveCount() {
  return static_cast<int>(Select([](const Tween&) { return true; }).size());
}

namespace tween {
namespace {

// The count is of what was found, even if one tween's callbacks kill another further on.
int KillEach(const std::vector<Ref<Tween>>& tweens, bool complete) {
  for (const Ref<Tween>& tween : tweens) tween->Kill(complete);
  return static_cast<int>(tweens.size());
}

int CompleteEach(const std::vector<Ref<Tween>>& tweens) {
  for (const Ref<Tween>& tween : tweens) tween->Complete();
  return static_cast<int>(tweens.size());
}

}  // namespace

Ref<TweenSequence> Sequence() {
  return TweenPlayer::Start<TweenSequence>();
}

int Kill(const Ref<Object>& targetOrId, bool complete, TweenRegistry registry) {
  return KillEach(TweenPlayer::Find(targetOrId, registry), complete);
}

int Kill(const std::string& id, bool complete, TweenRegistry registry) {
  return KillEach(TweenPlayer::Find(id, registry), complete);
}

int Complete(const Ref<Object>& targetOrId, TweenRegistry registry) {
  return CompleteEach(TweenPlayer::Find(targetOrId, registry));
}

int Complete(const std::string& id, TweenRegistry registry) {
  return CompleteEach(TweenPlayer::Find(id, registry));
}

// Finding one is not enough, as it may be paused or complete.
bool IsTweening(const Ref<Object>& targetOrId, TweenRegistry registry) {
  const auto tweens = TweenPlayer::Find(targetOrId, registry);
  return std::any_of(tweens.begin(), tweens.end(),
                     [](const Ref<Tween>& tween) { return tween->isPlaying(); });
}

int ActiveCount() {
  return TweenPlayer::ActiveCount();
}

}  // namespace tween
}  // namespace engine
