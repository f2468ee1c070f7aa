#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/device/device_event.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

/// A finger in this frame, in pixels from the screen's bottom left.
struct Touch {
  int fingerId = 0;  ///< From 0 to 9; the same from `Began` to `Ended`.
  Vector2 position;
  Vector2 deltaPosition;  ///< Since the last frame.
  TouchPhase phase = TouchPhase::Began;
};

/// Touches and typing, as they stand for the whole of a frame. The mouse is a finger while its left button is
/// down. Every touch is seen to begin in one frame and to end in a later one, however quick it was.
namespace Input {

/// In the order in which they began, with those that end in this frame.
const std::vector<Touch>& touches();
int touchCount();
/// Throws for an index outside `touches()`.
Touch GetTouch(int index);

/// The primary pointer is the finger that came down while no other was. It keeps its last position.
Vector2 pointerPosition();
/// Whether it came down in this frame, is down, or lifted in this frame.
bool pointerDown();
bool pointerHeld();
bool pointerUp();

/// What was typed for this frame, with '\b' for backspace and '\n' for return.
const std::string& typedText();

/// An input field switches this on while it is being edited; a window reports typing only then.
void SetTextEntry(bool on);
bool textEntry();

/// Queue what the device reports for the next frame.
void Post(const FingerEvent& event);
void Post(const TextEvent& event);

}  // namespace Input
}  // namespace engine
