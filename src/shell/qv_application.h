#pragma once

#include "engine/scene/component.h"

namespace playpen {

/// The name that the Java side sends its messages to.
inline constexpr const char* kAppObjectName = "_KXLibraryOrrin_";
/// The built-in template that holds a `QVApplication`.
inline constexpr const char* kAppObjectTemplate = "Prefabs/_KXLibraryOrrin_";

/// The app's one lasting object: it receives the Java side's messages, sets the frame rate and carries the
/// sound manager. A second one destroys itself.
class QVApplication : public engine::Component {
 public:
  enum class MoreGameEvent { Show, Close, Selected };
  using OnApplicationDidEnterBackground = engine::Action;
  using OnApplicationWillEnterForeground = engine::Action;
  using OnMoreGameEventCallback = engine::Delegate<void(MoreGameEvent)>;

  OnApplicationDidEnterBackground onApplicationDidEnterBackground;
  OnApplicationWillEnterForeground onApplicationWillEnterForeground;
  OnMoreGameEventCallback onMoreGameEventCallback;

  /// Nothing before a launcher has made it.
  static engine::Ref<QVApplication> AppInstance();

  void Native_Callback(const std::string& text);
  virtual void ApplicationDidEnterBackground() { onApplicationDidEnterBackground(); }
  virtual void ApplicationWillEnterForeground() { onApplicationWillEnterForeground(); }
  virtual void OnMoreGameEvent(MoreGameEvent e) { onMoreGameEventCallback(e); }

  static void Describe(engine::ClassBuilder<QVApplication>& type);

 protected:
  virtual void SuperOnAwake();
  virtual void SuperOnStart() { OnApplicationStart(); }
  virtual void OnApplicationStart() {}

 private:
  void Awake() override;
  void Start() override { SuperOnStart(); }
  void LateUpdate() override;
};

}  // namespace playpen
