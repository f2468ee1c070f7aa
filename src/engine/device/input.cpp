/*
 * Turns queued finger and text events into a state that holds still for a whole frame. Post only
 * appends to the queues; a hook on the input phase then ages the old touches, applies the queued
 * fingers and publishes the text. The free functions read the result from one shared State slot,
 * and the pointer functions derive theirs from the primary finger's touch.
 */
#include "engine/device/input.h"

#include <algorithm>
#include <bitset>

#include "engine/core/runtime.h"
#include "engine/device/window.h"

namespace engine::Input {
namespace {

class State {
 public:
  State() {
    Runtime::Current().Hook(Phase::Input, [this] { BeginFrame(); });
  }

  // Points into `touches`, so it must not be kept across a change to that vector.
  const Touch* primary() { return m_primaryFinger ? Find(*m_primaryFinger) : nullptr; }

  std::vector<Touch> touches;
  Vector2 pointerPosition;
  std::string typedText;
  bool textEntry = false;

  std::vector<FingerEvent> queuedFingers;
  std::string queuedText;

 private:
  void BeginFrame() {
    // Ageing comes first: it would otherwise reset the phases and deltas that this frame's events
    // set.
    AgeTouches();
    ApplyQueuedFingers();
    // With no primary touch the old value stays, which keeps the last position after a lift.
    if (const Touch* touch = primary()) pointerPosition = touch->position;
    typedText = std::exchange(queuedText, {});
  }

  void AgeTouches() {
    std::erase_if(touches, [](const Touch& touch) { return touch.phase == TouchPhase::Ended; });
    // Runs after the erase, so the primary finger is forgotten one frame after its touch ended,
    // once pointerUp has been seen.
    if (!primary()) m_primaryFinger.reset();
    for (Touch& touch : touches) {
      touch.phase = TouchPhase::Stationary;
      touch.deltaPosition = {};
    }
  }

  /// Once a finger has come down or lifted, its further events wait for the next frame.
  void ApplyQueuedFingers() {
    std::bitset<kMaxTouches> settled;
    // The queue is emptied before the loop because deferred events are pushed back onto it, in
    // their old order.
    for (const FingerEvent& event : std::exchange(queuedFingers, {})) {
      if (settled[event.finger]) {
        queuedFingers.push_back(event);
      } else {
        // Down, Move and Up queued together: the first frame applies Down and defers the rest, the
        // second applies Move and Up and shows Ended, and the third removes the touch.
        settled[event.finger] = Apply(event);
      }
    }
  }

  /// Answers whether a touch began or ended.
  bool Apply(const FingerEvent& event) {
    const Vector2 position(event.x, event.y);
    Touch* touch = Find(event.finger);
    if (!touch) {
      if (event.kind != FingerEvent::Kind::Down) return false;
      // Must be tested before the push below, or the new touch would count as a finger already
      // down.
      if (!AnyFingerIsDown()) m_primaryFinger = event.finger;
      touches.push_back({.fingerId = event.finger, .position = position});
      return true;
    }
    if (position != touch->position) touch->phase = TouchPhase::Moved;
    // Adds up over several moves in a frame: x going 10, 13, 18 gives a delta of 8.
    touch->deltaPosition += position - touch->position;
    touch->position = position;
    // Overrides Moved, so a lift that also changes position still reads as Ended.
    if (event.kind == FingerEvent::Kind::Up) touch->phase = TouchPhase::Ended;
    return touch->phase == TouchPhase::Ended;
  }

  bool AnyFingerIsDown() const {
    return std::any_of(touches.begin(), touches.end(),
                       [](auto& each) { return each.phase != TouchPhase::Ended; });
  }

  Touch* Find(int finger) {
    for (Touch& touch : touches) {
      if (touch.fingerId == finger) return &touch;
    }
    return nullptr;
  }

  std::optional<int> m_primaryFinger;
};

bool PrimaryIs(TouchPhase phase) {
  const Touch* touch = Slot<State>().primary();
  return touch && touch->phase == phase;
}

}  // namespace

const std::vector<Touch>& touches() {
  return Slot<State>().touches;
}

int touchCount() {
  return static_cast<int>(touches().size());
}

Touch GetTouch(int index) {
  if (index < 0 || index >= touchCount()) throw Error("There is no touch " + std::to_string(index));
  return touches()[index];
}

Vector2 pointerPosition() {
  return Slot<State>().pointerPosition;
}

bool pointerDown() {
  return PrimaryIs(TouchPhase::Began);
}

bool pointerHeld() {
  return Slot<State>().primary() && !pointerUp();
}

bool pointerUp() {
  return PrimaryIs(TouchPhase::Ended);
}

const std::string& typedText() {
  return Slot<State>().typedText;
}

void SetTextEntry(bool on) {
  Slot<State>().textEntry = on;
  window::SetTextEntry(on);
}

bool textEntry() {
  return Slot<State>().textEntry;
}

void Post(const FingerEvent& event) {
  // The finger number later indexes a bitset of kMaxTouches bits without a check, so others are
  // dropped here.
  if (event.finger >= 0 && event.finger < kMaxTouches) Slot<State>().queuedFingers.push_back(event);
}

void Post(const TextEvent& event) {
  Slot<State>().queuedText += event.text;
}

}  // namespace engine::Input
