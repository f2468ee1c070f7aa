#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/device/device_event.h"

namespace engine {

/// A call of a static Java method.
struct JavaCall {
  enum class Result { None, Text };
  using Argument = std::variant<int, std::string>;

  std::string className;  ///< With its package, as in "java.lang.System".
  std::string method;
  std::vector<Argument> arguments;
  Result result = Result::None;
};

/// What stands at the other end of the app's calls to the phone: real Java classes, or a stand-in.
class JavaSide {
 public:
  virtual ~JavaSide() = default;

  /// Answers the method's text; nothing for null and for a method without result. Throws when the class or
  /// the method is missing, or when the method throws.
  virtual std::optional<std::string> Call(const JavaCall& call) = 0;

  /// Hands over the messages that are due for scene objects. Asked at the start of every frame.
  virtual std::vector<MessageEvent> TakeMessages() = 0;

  /// The app's window gained or lost the focus.
  virtual void OnFocusChanged(bool /*focused*/) {}

  /// The part of a screen of that size, in pixels, that no notch or rounded corner hides. Unless the side
  /// knows better, a screen longer than 1.83 : 1 is taken to have them at its ends, and loses 100 pixels at
  /// each.
  virtual Rect SafeArea(Vector2 screen) const;
};

/// Sets the side for the rest of this run.
void SetJavaSide(std::shared_ptr<JavaSide> side);

/// The side of this run, or null when none is set.
JavaSide* CurrentJavaSide();

/// Makes the call on this run's side. Throws when none is set.
std::optional<std::string> CallJava(const JavaCall& call);

}  // namespace engine
