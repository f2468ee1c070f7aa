#pragma once

#include "foundation/vocabulary.h"

namespace playpen {

/// The scene that a run begins with, which holds the launcher: a built-in resource, which a project replaces
/// by bringing one of the same name.
inline constexpr char kFirstScene[] = "Scenes/Main";

/// Brings the app from its first scene to a running container: the app object, the main app's pack, pending
/// hot fixes, the launch template, and the hidden switches of the log and the console. By itself it is the
/// launcher of an app without scripts. When an installed main app fails to come up, the first scene is loaded
/// again with the built-in main app in its place, and its launcher then brings up that one.
class OrrinGameLauncher : public Component {
 protected:
  virtual void BeforeHotFixes() {}
  /// What the console's switch calls, long after the launcher may have gone.
  virtual Delegate<void(bool isOn)> ConsoleSwitch() const;
  virtual void AfterLaunch() {}
  /// Once the launch template is in the scene. Without scripts the main app has then come up.
  virtual void AfterTemplate();

 private:
  void Start() override { StartRoutine(Launch()); }
  Routine Launch();
};

/// The launcher of an app with scripts, which also run the commands of hot fixes and of the console.
class GameLaunch : public OrrinGameLauncher {
 private:
  void BeforeHotFixes() override;
  Delegate<void(bool isOn)> ConsoleSwitch() const override;
  void AfterLaunch() override;
  /// The main app has come up only once the container sees that it can be played and has checked for its own
  /// update (MainAppTrial).
  void AfterTemplate() override {}
};

}  // namespace playpen
