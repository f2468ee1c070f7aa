#pragma once

#include "engine/canvas/button.h"
#include "promotion/display_models.h"
#include "promotion/more_games/more_game_button_script.h"
#include "promotion/more_games/page_view.h"
#include "shell/ui/safe_area_fitter.h"

namespace playpen {

/// The more-games page: a carousel of banners that turns every three seconds, over a table of apps. It is the
/// root of a canvas, whose second child it keeps inside the screen's safe area.
class PromoteUIScript : public Component {
 public:
  using SimDevice = SafeAreaFitter::SimDevice;

  Ref<engine::RectTransform> P2;    ///< The panel that slides in and out.
  Ref<engine::RectTransform> Mask;  ///< Swallows touches while it does.
  Ref<engine::RectTransform> root;  ///< The scrolling content, which holds the next three.
  Ref<engine::RectTransform> bannerRoot;
  Ref<engine::RectTransform> tableRoot;
  Ref<engine::RectTransform> bannerView;  ///< Has the `PageView` of `bannerRoot`.
  Ref<engine::RectTransform> bgPanel;     ///< Dims what is behind the page.
  Ref<engine::Button> close;
  Ref<engine::AudioClip> closeSound;
  bool ConformX = true;
  bool ConformY = true;

  /// The phone whose safe area is used on the desktop.
  static SimDevice& Sim();

  /// The entry button, which is made, hidden, on first use.
  Ref<MoreGameButtonScript> MoreGameButton();
  const Ref<MoreGameButtonScript>& MoreGameButtonPrefab() const { return mMoreGameButtonPrefab; }

  /// Shows only the entry button, unless that shows already. It leads to the page when the data is valid, and
  /// otherwise to its default address.
  void OpenP1();
  /// Takes the promotion client's apps whose pictures are cached, for the next opening. True when that leaves
  /// a banner and a row.
  bool IsDataValid();
  /// Opens the page with the apps of the last check, if any. Without an action an earlier one stays.
  void OnClickMoreGame(const Action& onClickClose = {});
  Routine Close();
  /// Closes the page and hides the entry button.
  void CloseAll();
  /// Does nothing: the page shows no interstitials.
  void OpenInterstitial() const {}

  static void Describe(ClassBuilder<PromoteUIScript>& type);

 private:
  void Awake() override;
  void Update() override;

  void RefreshSafeArea();
  void Enter();
  /// Stops an opening or a closing that is under way, and starts this one.
  void Animate(const Routine& animation);
  Routine Open();
  void BuildCarousel();
  void BuildTable();

  Ref<MoreGameButtonScript> mMoreGameButtonPrefab;
  Ref<MoreGameButtonScript> mMoreGameButton;
  Ref<engine::RectTransform> Panel;
  Rect LastSafeArea;
  Ref<PageView> mPageView;
  float bannerHeight = 0;
  float m_sinceTurn = 0;
  Action mOnClickClose;
  Routine m_animation;
  std::vector<Ref<DisplayModel>> _banners;
  std::vector<Ref<DisplayModel>> _tables;
};

}  // namespace playpen
