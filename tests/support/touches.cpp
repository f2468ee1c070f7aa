/*
 * Posts simulated finger and text events and steps the current runtime once after each, so the
 * frame that receives an event has run when the call returns.
 */
#include "support/touches.h"

#include "engine/core/runtime.h"
#include "engine/device/input.h"
#include "engine/device/screen.h"

namespace test {
namespace {

using engine::FingerEvent;
using engine::Vector2;

void Deliver(FingerEvent::Kind kind, Vector2 at, int finger) {
  engine::Input::Post(FingerEvent{kind, finger, at.x, at.y});
  engine::Runtime::Current().Step();
}

}  // namespace

void Press(Vector2 at, int finger) {
  Deliver(FingerEvent::Kind::Down, at, finger);
}

void Move(Vector2 to, int finger) {
  Deliver(FingerEvent::Kind::Move, to, finger);
}

void Release(Vector2 at, int finger) {
  Deliver(FingerEvent::Kind::Up, at, finger);
}

// Looks the finger up among the touches the runtime now reports, so it needs an earlier Press and
// throws std::logic_error without one.
void Release(int finger) {
  for (const engine::Touch& touch : engine::Input::touches()) {
    if (touch.fingerId == finger) return Release(touch.position, finger);
  }
  throw std::logic_error("Finger " + std::to_string(finger) + " is not down");
}

void Tap(Vector2 at, int finger) {
  Press(at, finger);
  Release(at, finger);
}

void Drag(Vector2 from, Vector2 to, int steps, int finger) {
  Press(from, finger);
  // The last step has t = 1, so Release lifts the finger where it already is; the default 10 steps
  // take 12 frames in all.
  for (int step = 1; step <= steps; ++step)
    Move(engine::Lerp(from, to, static_cast<float>(step) / steps), finger);
  Release(to, finger);
}

void Type(const std::string& text) {
  engine::Input::Post(engine::TextEvent{text});
  engine::Runtime::Current().Step();
}

void SetScreenSize(int width, int height) {
  engine::Screen::SetSize(width, height);
}

}  // namespace test
