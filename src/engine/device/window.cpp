#include "engine/device/window.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

namespace engine::window {
namespace {

constexpr int kSmallestSide = 160;
/// The mouse's name among the names that SDL gives to fingers.
constexpr SDL_FingerID kMouse = -1;

/// It belongs to the process, not to a run, and is never taken down: assets may outlive a run and still
/// delete their GL objects.
struct Surface {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool onScreen = false;
  int width = 0;
  int height = 0;
  /// Who holds each of the engine's finger numbers.
  std::array<std::optional<SDL_FingerID>, kMaxTouches> fingers;
} surface;

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what + ": " + SDL_GetError());
}

bool StartVideo() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

/// With no display to talk to, SDL may settle for a driver that shows nothing.
bool DriverShowsWindows() {
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  return driver != "offscreen" && driver != "dummy" && driver != "evdev";
}

void AskForGles3() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  for (SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_ALPHA_SIZE}) {
    SDL_GL_SetAttribute(channel, 8);
  }
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

/// Makes a window and moves the context over to it. A surface off screen cannot be resized, only replaced.
void ReplaceWindow(const std::string& title, int width, int height, Uint32 flags) {
  AskForGles3();
  SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                        height, SDL_WINDOW_OPENGL | flags);
  if (!window) Fail("Cannot make a surface to draw on");
  if (!surface.context) surface.context = SDL_GL_CreateContext(window);
  if (!surface.context || SDL_GL_MakeCurrent(window, surface.context) != 0) {
    Fail("Cannot start OpenGL ES 3");
  }
  if (surface.window) SDL_DestroyWindow(surface.window);
  surface.window = window;
  surface.width = width;
  surface.height = height;
}

/// Gives a finger the lowest free number while it is down. An eleventh finger is ignored.
std::optional<DeviceEvent> Finger(FingerEvent::Kind kind, SDL_FingerID id, float fromLeft, float fromTop) {
  auto& fingers = surface.fingers;
  auto held = std::find(fingers.begin(), fingers.end(), id);
  if (held == fingers.end() && kind == FingerEvent::Kind::Down) {
    held = std::find(fingers.begin(), fingers.end(), std::nullopt);
  }
  if (held == fingers.end()) return std::nullopt;
  *held = id;
  if (kind == FingerEvent::Kind::Up) held->reset();
  return FingerEvent{kind, static_cast<int>(held - fingers.begin()), fromLeft, surface.height - 1 - fromTop};
}

std::optional<DeviceEvent> FromButton(FingerEvent::Kind kind, const SDL_MouseButtonEvent& event) {
  if (event.button != SDL_BUTTON_LEFT) return std::nullopt;
  return Finger(kind, kMouse, event.x, event.y);
}

std::optional<DeviceEvent> FromTouch(FingerEvent::Kind kind, const SDL_TouchFingerEvent& event) {
  // A touchpad reports fingers too, but in its own space.
  if (SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT) return std::nullopt;
  return Finger(kind, event.fingerId, event.x * (surface.width - 1), event.y * (surface.height - 1));
}

std::optional<DeviceEvent> FromKey(SDL_Keycode key) {
  if (key == SDLK_BACKSPACE) return TextEvent{"\b"};
  if (key == SDLK_RETURN || key == SDLK_KP_ENTER) return TextEvent{"\n"};
  return std::nullopt;
}

std::optional<DeviceEvent> FromWindow(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      surface.width = event.data1;
      surface.height = event.data2;
      return ResizeEvent{event.data1, event.data2};
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      return FocusEvent{true};
    case SDL_WINDOWEVENT_FOCUS_LOST:
      return FocusEvent{false};
    default:
      return std::nullopt;
  }
}

std::optional<DeviceEvent> Translate(const SDL_Event& event) {
  using enum FingerEvent::Kind;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      return FromButton(Down, event.button);
    case SDL_MOUSEBUTTONUP:
      return FromButton(Up, event.button);
    case SDL_MOUSEMOTION:
      return Finger(Move, kMouse, event.motion.x, event.motion.y);
    case SDL_FINGERDOWN:
      return FromTouch(Down, event.tfinger);
    case SDL_FINGERMOTION:
      return FromTouch(Move, event.tfinger);
    case SDL_FINGERUP:
      return FromTouch(Up, event.tfinger);
    case SDL_TEXTINPUT:
      return TextEvent{event.text.text};
    case SDL_KEYDOWN:
      return FromKey(event.key.keysym.sym);
    case SDL_WINDOWEVENT:
      return FromWindow(event.window);
    case SDL_QUIT:
      return CloseEvent{};
    default:
      return std::nullopt;
  }
}

}  // namespace

void Open(const std::string& title, int width, int height) {
  // Trying Wayland where there is none prints a complaint of its own.
  if (!SDL_getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  if (!StartVideo() || !DriverShowsWindows()) {
    throw std::runtime_error("There is no display to open a window on; use --headless to run without one");
  }
  ReplaceWindow(title, width, height, SDL_WINDOW_RESIZABLE);
  surface.onScreen = true;
  SDL_SetWindowMinimumSize(surface.window, std::min(width, kSmallestSide), std::min(height, kSmallestSide));
  SDL_GL_SetSwapInterval(0);  // The runner paces the frames.
  SDL_StopTextInput();
}

bool IsOpen() {
  return surface.onScreen;
}

void RequireSurface(int width, int height) {
  if (surface.onScreen || (surface.window && surface.width == width && surface.height == height)) return;
  if (!surface.window) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (!StartVideo()) Fail("Cannot draw off screen");
  }
  ReplaceWindow("", width, height, SDL_WINDOW_HIDDEN);
}

bool HasSurface() {
  return surface.context != nullptr;
}

bool IsMinimized() {
  return surface.onScreen && (SDL_GetWindowFlags(surface.window) & SDL_WINDOW_MINIMIZED);
}

bool Idle(int milliseconds) {
  SDL_Delay(milliseconds);
  return !SDL_QuitRequested();
}

bool CloseRequested() {
  return surface.onScreen && SDL_QuitRequested();
}

void Present() {
  if (surface.onScreen) return SDL_GL_SwapWindow(surface.window);
  // Off screen nothing else ends a frame, and the driver would queue them up with every texture they use.
  if (HasSurface()) reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"))();
}

std::vector<DeviceEvent> PollEvents() {
  std::vector<DeviceEvent> events;
  for (SDL_Event event; surface.onScreen && SDL_PollEvent(&event);) {
    if (auto translated = Translate(event)) events.push_back(std::move(*translated));
  }
  return events;
}

float Dpi() {
  float dpi = 0;
  if (surface.onScreen) SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(surface.window), &dpi, nullptr, nullptr);
  return dpi;
}

void SetTextEntry(bool on) {
  if (!surface.onScreen) return;
  on ? SDL_StartTextInput() : SDL_StopTextInput();
}

void SetKeepAwake(bool awake) {
  if (!surface.onScreen) return;
  awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

int ShowDialog(const std::string& title, const std::string& message,
               const std::vector<std::string>& buttons) {
  int chosen = -1;
  if (!surface.onScreen) return chosen;
  std::vector<SDL_MessageBoxButtonData> choices;
  for (const std::string& button : buttons) {
    choices.push_back({.buttonid = static_cast<int>(choices.size()), .text = button.c_str()});
  }
  const SDL_MessageBoxData dialog = {
      .flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
      .window = surface.window,
      .title = title.c_str(),
      .message = message.c_str(),
      .numbuttons = static_cast<int>(choices.size()),
      .buttons = choices.data()};
  SDL_ShowMessageBox(&dialog, &chosen);
  return chosen;
}

void OpenUrl(const std::string& url) {
  if (surface.onScreen) SDL_OpenURL(url.c_str());
}

}  // namespace engine::window
