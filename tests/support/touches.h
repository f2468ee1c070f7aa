#pragma once

#include <string>

#include "engine/core/math.h"

// Real input for a running runtime, in pixels from the screen's bottom left. Each helper also runs the frames
// that deliver it. For several fingers in one frame, use engine::Input::Post.

namespace test {

/// One frame each.
void Press(engine::Vector2 at, int finger = 0);
void Move(engine::Vector2 to, int finger = 0);
void Release(engine::Vector2 at, int finger = 0);
/// Lifts the finger where it is.
void Release(int finger = 0);

/// Two frames.
void Tap(engine::Vector2 at, int finger = 0);

/// Presses, moves in `steps` even steps of a frame each, and releases.
void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 10, int finger = 0);

/// One frame. '\b' is backspace and '\n' is return.
void Type(const std::string& text);

/// Takes effect at once, without a frame.
void SetScreenSize(int width, int height);

}  // namespace test
