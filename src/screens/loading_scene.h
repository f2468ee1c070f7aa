#pragma once

#include "engine/canvas/slider.h"
#include "foundation/vocabulary.h"

namespace playpen {

/// Takes the app from one scene to another behind a loading scene, in which it sits beside a canvas group.
/// The virtual functions are where an app adds an advert, a collection of Lua's garbage or a progress bar.
class LoadingSceneScript : public Component {
 public:
  /// There is one at a time.
  struct Transition {
    std::string TargetSceneName;
    std::string CurrentSceneName;
    std::string LoadingSceneName;
    float LoadingWait = 0;  ///< The least seconds between the old scene and the new one.
    bool IsLoading = false;
    bool IsAdPlaying = false;  ///< Holds the transition back.
  };
  static Transition& transition() { return Slot<Transition>(); }

  Ref<engine::Slider> ProgressBar;  ///< Optional.

  /// Ignored during a transition. A scene that cannot be loaded is logged, and ends the transition.
  static void Load(const std::string& sceneName, const std::string& loadingSceneName, float loadingWait);

  virtual void DoGarbageCollection();
  virtual void DoLuviaGarbageCollection() {}
  virtual void OnGetFreeRewardVideoClose(const std::string& /*getFreeLockKey*/, int /*rewarded*/) {}
  virtual void ProgressTo(float p);
  virtual void PlayAds() {}
  virtual bool CheckShouldShowAds() { return false; }

  static void Describe(ClassBuilder<LoadingSceneScript>& type);

 private:
  void Start() override;
  void OnDestroy() override;
  Routine Run();
  Routine ChangeScenes();
  void End();

  bool m_ended = false;
};

}  // namespace playpen
