#pragma once

#include "engine/core/math.h"

/// The window, or the buffer that stands for it in a headless run. In pixels from the bottom left.
namespace engine::Screen {

int width();
int height();
Vector2 size();

/// Dots per inch; 0 when not known, as in a headless run.
float dpi();

/// The part that no notch or rounded corner hides: what `SetSafeArea` said since the last change of size,
/// else what the phone's side says for this size, else all of it.
Rect safeArea();

/// What the device reports. Only the device and tests call these.
void SetSize(int width, int height);
void SetDpi(float dpi);
void SetSafeArea(Rect area);

}  // namespace engine::Screen
