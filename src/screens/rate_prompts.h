#pragma once

#include "engine/canvas/image.h"
#include "engine/widgets/texture_widget.h"
#include "foundation/vocabulary.h"

namespace playpen {

/// What the phone's side says about the rate prompts.
struct RewardModel {
  bool ifButtShow = false;
  int buttCloseCountdown = 0;  ///< Seconds until the close button shows.

  static void Describe(ClassBuilder<RewardModel>& type);
};

/// Invites the player to rate the app for a reward, which is due on a return from the store that is late
/// enough. It destroys itself at its start when the phone's side forbids it or the reward has been given.
class RatePrompt : public Component {
 public:
  static constexpr const char* RATE_KEY = "Is_Reviewed_Store";         ///< 1 once the reward was given.
  static constexpr const char* RATE_TIME_KEY = "FiveStartRewardTime";  ///< When a prompt was last tapped.
  static constexpr int REWARD_TIME = 5;                                ///< Seconds.

  Action OnFinishRate;
  std::string url;  ///< Of the store's page.

  static void Describe(ClassBuilder<RatePrompt>& type);

 protected:
  static constexpr float kScaleSeconds = 0.3f;
  static constexpr float kCloseButtonSeconds = 0.5f;

  bool IsShowRate();
  /// Shows a message box when there is no network.
  static bool RequireNetwork();
  void OpenStore() const;
  /// True when it was due, and has now been reported.
  bool GiveRewardIfDue();

 private:
  /// May be nothing.
  virtual Ref<Component> CloseButton() = 0;
  virtual void AcceptTaps() = 0;
  virtual void OfferClose() = 0;
  virtual void OnWillEnterForeground() = 0;

  void Start() override { StartRoutine(Run()); }
  Routine Run();

  RewardModel data;  ///< The last answer that could be read.
};

/// The prompt for a canvas. Any return after a tap can earn the reward, and the prompt stays.
class FiveStarRateScript : public RatePrompt {
 public:
  Ref<engine::RawImage> closeBtn;

  static void Describe(ClassBuilder<FiveStarRateScript>& type);

 private:
  Ref<Component> CloseButton() override { return closeBtn; }
  void AcceptTaps() override;
  void OfferClose() override;
  void OnWillEnterForeground() override { GiveRewardIfDue(); }
};

/// The prompt for a widget root. Only the first return after a tap can earn the reward, which ends it.
class NEXOFiveStarRateScript : public RatePrompt {
 public:
  Ref<engine::TextureWidget> closeBtn;  ///< By default the descendant "close".
  Ref<GameObject> touchObject;          ///< By default the descendant "sprelTouch".

  static void Describe(ClassBuilder<NEXOFiveStarRateScript>& type);

 private:
  Ref<Component> CloseButton() override;
  void AcceptTaps() override;
  void OfferClose() override;
  void OnWillEnterForeground() override;

  bool isClicked = false;
};

}  // namespace playpen
