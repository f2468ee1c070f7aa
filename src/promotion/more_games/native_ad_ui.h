#pragma once

#include "engine/canvas/button.h"
#include "engine/core/calendar.h"
#include "promotion/mini_games/promotion_game_item.h"

namespace playpen {

/// The panel that shows one native ad from the phone's side, under a strip of promoted mini-games. Banner ads
/// are hidden when it opens, shows an ad and closes. The strip needs a `PromotionItemManager` in the scene.
class NativeAdUI : public Component {
 public:
  /// The preference key of a day's count is this and the local date.
  static constexpr char OppoNativeAdDailyDisplayCount[] = "OppoNativeAdDailyDisplayCount";

  /// A new panel. Without a parent it goes on the first canvas that is a root object.
  static Ref<NativeAdUI> Create(Ref<GameObject> parent = nullptr);
  /// The panel that was opened last, while it lives.
  static Ref<NativeAdUI> Instance();

  /// When the last ad was shown; before the first, when the class was first used.
  static engine::DateTime Time_Last_InsertAds();
  /// How many ads have been shown today.
  static int GetOppoNativeAdDailyDisplayCount();
  static void AddOppoNativeAdDailyDisplayCount();

  /// `info` is "id#unused#description#picture address#title". An empty one is ignored, and one that lacks a
  /// field is refused with a warning.
  void ShowNativeAd(const std::string& info);
  /// Hides the close button for two seconds.
  void DelayShow();

  static void Describe(ClassBuilder<NativeAdUI>& type);

 private:
  void Awake() override;
  void Start() override { FillStrip(); }
  void OnDestroy() override;

  /// The component at a path below the panel. Throws when the template lacks it.
  template <class T>
  Ref<T> Part(const char* path) const;
  Ref<engine::Button> WireButton(const char* path, const Action& onClick);

  Routine SyncAdImage(std::string url);
  void FillStrip();
  void TakeList(const std::string& reply);
  void RevealStrip();
  void OpenRandomGame() const;
  void ReportClick() const;

  Ref<PromotionGameItem> _templateListItem;
  Ref<engine::RectTransform> _listRoot;
  Ref<engine::Button> _btnClose;
  Ref<engine::Button> _btnMore;
  Ref<engine::Button> _btnNavigateToRandomGame;
  Ref<Transform> _bottom;  ///< The ad's area.
  Ref<engine::RawImage> _rawImage;
  Ref<engine::Text> _textTitle;
  Ref<engine::Text> _textInstallButton;
  Ref<engine::Text> _textDesc;
  std::string _nativeAdId;
  Vector2 m_pictureBox;  ///< The size that the template gives the picture.
  Routine m_pictureLoad;
};

}  // namespace playpen
