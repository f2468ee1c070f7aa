#pragma once

#include <string>
#include <vector>

#include "engine/device/device_event.h"

/// The process's one drawing surface: a real window once `Open` is called, otherwise a buffer off screen.
/// Main thread only.
namespace engine::window {

/// Opens a resizable window, before anything is drawn. Throws when there is no display.
void Open(const std::string& title, int width, int height);

/// Whether a real window is open.
bool IsOpen();

/// Makes the GL context on first use and gives the surface off screen this size.
void RequireSurface(int width, int height);
bool HasSurface();

bool IsMinimized();

/// Sleeps, then brings the window's state up to date. False when the user has asked to close it.
bool Idle(int milliseconds);

/// Whether the user has asked to close the window. The question brings the window's events up to date, and
/// leaves them for `PollEvents`.
bool CloseRequested();

/// Shows the finished frame; the contents of framebuffer 0 are undefined afterwards.
void Present();

/// What the user did to the window since the last call. The left mouse button is a finger.
std::vector<DeviceEvent> PollEvents();

/// The display's dots per inch, or 0 when it is not known.
float Dpi();

/// Switches the input method, or the keyboard on the screen, on or off.
void SetTextEntry(bool on);

void SetKeepAwake(bool awake);

/// Shows a modal dialog and answers the index of the chosen button, or -1 when it was dismissed or no window
/// is open.
int ShowDialog(const std::string& title, const std::string& message, const std::vector<std::string>& buttons);

/// Hands an address to the desktop's browser or mail program. Does nothing without a window.
void OpenUrl(const std::string& url);

}  // namespace engine::window
