#pragma once

#include "foundation/vocabulary.h"

namespace playpen {

/// Brings the app from its first scene to a running container: the app object, the main app's pack, pending
/// hot fixes, the launch template, and the hidden switches of the log and the console. By itself it is the
/// launcher of an app without scripts.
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
  /// The main app has come up only once its scripts have handed over to the scene after the launch, which
  /// they do once their own update check is done.
  void AfterTemplate() override {}
};

}  // namespace playpen
