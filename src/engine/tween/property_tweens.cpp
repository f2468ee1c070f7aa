/*
 * Tweens things that are known only at run time: a member found by name through the class
 * description, or a bare number passed to a delegate. Property looks the member up, compares its
 * type and starts a tween for that type; tinting goes through it, and fading does so when there is
 * an "alpha" member. The getters and setters refer to the Member they were given for as long as
 * the tween lives.
 */
#include <fmt/core.h>

#include "engine/core/class.h"
#include "engine/tween/motion.h"
#include "engine/tween/tweens.h"

namespace engine::tween {
namespace {

class ValueTween final : public Tween {
 public:
  // There is no target, so the delegate alone receives the values.
  ValueTween(float start, float end, float duration, Delegate<void(float)> set)
      : Tween(nullptr, duration, kDefaultEase), m_start(start), m_end(end), m_set(std::move(set)) {}

 private:
  void Show(float progress, bool) override {
    // Relative is read at each show, not fixed at the beginning: with start 2 and end 5 the value
    // runs to 5, or to 7 when relative.
    m_set(Blend(m_start, isRelative() ? m_start + m_end : m_end, progress));
  }
  // An empty delegate leaves nothing to drive, so the tween counts as orphaned.
  bool IsOrphaned() const override { return Tween::IsOrphaned() || !m_set; }

  float m_start;
  float m_end;
  Delegate<void(float)> m_set;
};

// Starting a move without a target gives a tween that is killed at once, so callers still get an
// object on which they can chain setters.
Ref<Tween> NoTween() {
  return LocalMove(nullptr, {}, 0);
}

const Member& WritableMember(const Object& target, std::string_view name) {
  const Member* member = target.GetClass().Find(name);
  // A static member is refused too, since reads and writes here go through a subject.
  if (!member || !member->isWritable() || member->isStatic) {
    throw Error(fmt::format("{} has no \"{}\" to tween", target.GetClass().name(), name));
  }
  return *member;
}

// T must be exactly the member's type, because the member fills the value through its address.
// Callers compare the types first.
template <class T>
T Read(const Member& member, Object& subject) {
  T value{};
  member.Read(SelfOf(subject), &value);
  return value;
}

template <class T>
Ref<Tween> AnimateMember(const Ref<Object>& target, const Member& member, const Any& end, float duration) {
  const auto get = [&member](Object& subject) { return Read<T>(member, subject); };
  const auto set = [&member](Object& subject, T value) { member.Write(SelfOf(subject), &value); };
  return AnimateValue(target, end.As<T>(), duration, get, set);
}

// The blend runs in floats from a start read once, and only the written value is rounded, so
// rounding does not add up. From 0 to 3, half way gives 1.5, which is written as 2.
Ref<Tween> AnimateWholeNumber(const Ref<Object>& target, const Member& member, float end, float duration) {
  const auto get = [&member](Object& subject) { return static_cast<float>(Read<int>(member, subject)); };
  const auto set = [&member](Object& subject, float value) {
    const int rounded = static_cast<int>(std::lround(value));
    member.Write(SelfOf(subject), &rounded);
  };
  return AnimateValue(target, end, duration, get, set);
}

}  // namespace

Ref<Tween> Property(const Ref<Object>& target, std::string_view name, const Any& end, float duration) {
  if (!target) return NoTween();
  const Member& member = WritableMember(*target, name);
  if (member.type == &TypeOf<float>()) return AnimateMember<float>(target, member, end, duration);
  if (member.type == &TypeOf<Vector2>()) return AnimateMember<Vector2>(target, member, end, duration);
  if (member.type == &TypeOf<Vector3>()) return AnimateMember<Vector3>(target, member, end, duration);
  if (member.type == &TypeOf<Vector4>()) return AnimateMember<Vector4>(target, member, end, duration);
  if (member.type == &TypeOf<Color>()) return AnimateMember<Color>(target, member, end, duration);
  if (member.type == &TypeOf<int>()) return AnimateWholeNumber(target, member, end.As<float>(), duration);
  throw Error(member.FullName() + " is no number, vector or colour");
}

Ref<Tween> Tint(const Ref<Object>& target, Color end, float duration) {
  return Property(target, "color", end, duration);
}

Ref<Tween> Fade(const Ref<Object>& target, float end, float duration) {
  // A null target takes this way out as well, before the lines below dereference it.
  if (!target || target->GetClass().Find("alpha")) return Property(target, "alpha", end, duration);
  const Member& color = WritableMember(*target, "color");
  if (color.type != &TypeOf<Color>()) throw Error(color.FullName() + " is no colour");
  const auto get = [&color](Object& subject) { return Read<Color>(color, subject).a; };
  const auto set = [&color](Object& subject, float alpha) {
    // The colour is read again at each step, so changes that others make to red, green and blue
    // during the fade are kept.
    const Color faded = Read<Color>(color, subject).WithAlpha(alpha);
    color.Write(SelfOf(subject), &faded);
  };
  return AnimateValue(target, end, duration, get, set);
}

Ref<Tween> Value(float start, float end, float duration, Delegate<void(float)> set) {
  return TweenPlayer::Start<ValueTween>(start, end, duration, std::move(set));
}

}  // namespace engine::tween
