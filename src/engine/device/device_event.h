#pragma once

#include <optional>
#include <string>
#include <variant>

namespace engine {

/// A finger comes down, moves or lifts, in pixels from the screen's bottom left.
struct FingerEvent {
  enum class Kind { Down, Move, Up };

  Kind kind = Kind::Down;
  int finger = 0;
  float x = 0;
  float y = 0;

  bool operator==(const FingerEvent&) const = default;
};

/// Typed text, with '\b' for backspace and '\n' for return.
struct TextEvent {
  std::string text;

  bool operator==(const TextEvent&) const = default;
};

/// A call of a method, by name, on the components of the scene object called `object`.
struct MessageEvent {
  std::string object;
  std::string method;
  std::optional<std::string> argument;

  bool operator==(const MessageEvent&) const = default;
};

struct ResizeEvent {
  int width = 0;
  int height = 0;

  bool operator==(const ResizeEvent&) const = default;
};

struct FocusEvent {
  bool focused = true;

  bool operator==(const FocusEvent&) const = default;
};

/// The user closes the window.
struct CloseEvent {
  bool operator==(const CloseEvent&) const = default;
};

/// Something that reaches the app from outside: from the window, the phone's side or an input file.
using DeviceEvent = std::variant<FingerEvent, TextEvent, MessageEvent, ResizeEvent, FocusEvent, CloseEvent>;

/// Fingers are numbered from 0 up to this, exclusive.
inline constexpr int kMaxTouches = 10;

}  // namespace engine
