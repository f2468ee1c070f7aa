#pragma once

#include "engine/widgets/label_widget.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/sprite_widget.h"
#include "engine/widgets/texture_widget.h"
#include "toolkit/palette/store_adapter.h"
#include "toolkit/scene/drag/drag_object.h"

namespace playpen {

/// A cell of an item palette: a picture in a frame, perhaps with a price. A finger along the list scrolls it,
/// one across it drags the picture out into the scene, and a tap is a click. docs/content/palettes.md gives
/// the children that it looks for.
///
/// The picture is a texture (the icon) or an atlas sprite; both kinds share all of the code.
class ScrollItem : public engine::Component {
 public:
  enum class State { Normal = 0, Selected = 1, New = 2, LevelLimit = 3, GetFree = 5, Costed = 6 };

  /// Each adds to the one before it: a pulse of the cell, a highlight of its frame, and the end of the other
  /// cells' highlights.
  enum class TouchEffect { None, Scale, ScaleWithAlpha1, ScaleWithAlphaAndRestoreOldSelectAlpha1 };

  using Item = engine::Ref<ScrollItem>;
  using Sender = engine::Ref<DragObject>;
  using EventNormal = engine::Delegate<void(Item, Sender)>;
  using EventMoving = engine::Delegate<void(Item, engine::Vector3 collisionPos, Sender)>;
  using EventCollision = engine::Delegate<bool(Item, engine::Vector3 collisionPos, Sender)>;
  using EventGet = engine::Delegate<void(Item)>;
  using LuaEventGoldCost = engine::Delegate<bool(Item, std::string key)>;

  /// The name of a dragged picture that has left a copy in its cell.
  static constexpr const char* DragItemName = "DragItem";
  static constexpr float sTouchEffectTime = 0.25f;

  EventNormal OnTouchBegin;
  EventNormal OnTouchEnd;
  EventNormal OnDragOut;
  EventNormal OnClick;                 ///< A tap, or a swipe across the list that cannot take the item out.
  EventMoving OnMovingWithOutDragOut;  ///< Every drag step.
  EventMoving OnMoving;                ///< Every step of a dragged-out picture, which is the sender.
  EventCollision OnMoveEnd;            ///< It is dropped: true leaves it there, false sends it back.
  EventNormal OnReturnBack;            ///< After `OnMoveEnd` has answered true.
  EventGet OnGet;                      ///< The item has been bought.
  LuaEventGoldCost OnLuaIsGoldCost;    ///< Has it been paid for?
  LuaEventGoldCost OnLuaGoldCost;      ///< Pay now; true means paid.
  LuaEventGoldCost OnLuaGoldCanCost;   ///< Can the player afford it?

  engine::Ref<ScrollItemTemplateData> Template;  ///< Needed before the cell starts.
  std::string ResourceFilePath;                  ///< Goes before the path of a texture that is loaded again.
  std::string TextureSuffix = ".png";
  std::string mMainTextureFile;  ///< A file of the device that is tried first, when set before the start.
  std::string mMainAtlasFile;
  std::string mMainSpriteFile;
  bool mIsSprite = false;
  engine::Vector2 m_uwScale2th{1, 1};  ///< A second factor of the picture's size.

  engine::Ref<engine::TextureWidget> mIcon;
  engine::Ref<engine::SpriteWidget> mSprite;
  engine::Ref<engine::Widget> mFrame;
  engine::Ref<engine::LabelWidget> mNumLab;
  engine::Ref<engine::Widget> mLimit;
  engine::Ref<engine::GameObject> mSideTop;
  engine::Ref<engine::GameObject> mSideBottom;
  engine::Ref<engine::GameObject> mSideLeft;
  engine::Ref<engine::GameObject> mSideRight;
  engine::Ref<engine::GameObject> mVisibleLB;  ///< The corners of the palette's visible range.
  engine::Ref<engine::GameObject> mVisibleRT;
  engine::ScrollMovement mMovement = engine::ScrollMovement::Horizontal;

  bool mFristTouchColor = false;     ///< The frame starts highlighted.
  bool mUseFrameTouchColor = false;  ///< The highlight is `mFrameTouchColor` rather than half the alpha.
  engine::Color mFrameOldColor = engine::kWhite;
  engine::Color mFrameTouchColor{0.882f, 0.882f, 0.882f, 1};
  TouchEffect mClickedEffect = TouchEffect::None;  ///< The stronger of these two plays for both actions.
  TouchEffect mDragOutEffect = TouchEffect::None;
  bool mDoCurClickedEffect = true;  ///< Set at every press; a script may clear it for that touch.

  /// The signed way, in UI units, that takes the picture out: along x if that is not 0, else along y.
  engine::Vector2 mDragValue;
  float moveMinDistance = 25;  ///< A finger further along the list than this only scrolls.
  engine::Vector2 m_onDragDeltaScale{1, 1};
  bool mAlwaysClone = true;
  bool mAfterOnMoveEndDoNothing = false;
  bool m_autoMoveDragItem2BoxRoot = false;

  // For the scripts.
  State mCurState = State::Normal;
  int index = -1;
  int parentIndex = -1;
  std::string key;  ///< The whole template text.
  std::string getfreekey;
  bool canMultipleChoice = false;

  /// A cell from a template in the running game's folder; nothing when there is none.
  static Item Generate(const std::string& path, const std::string& dressKey,
                       const engine::Ref<engine::Transform>& parent,
                       const std::optional<std::string>& resourcePath, engine::Vector3 localPos,
                       engine::Vector2 dragValue);

  bool ItemIsMoved() const { return mIsMoved; }
  engine::Ref<engine::GameObject> PriceGo() const { return mPrice ? mPrice->gameObject() : nullptr; }
  std::string LuaMainTextureFile() const { return Template->filePath + "/" + Template->Icon; }
  std::string LuaMainAtlasFile() const { return Template->filePath + "/" + Template->filePath; }
  std::string LuaMainSpriteFile() const { return Template->Icon; }

  void SetFrameSize(engine::Vector2 size);
  /// Whether its left and right markers lie within the visible range, along the palette's axis.
  bool InVisibleRange() const;

  /// The cell's pulse, and the frame's highlight, which stays until `RestoreFrame`.
  void PlayUtilItemEffect();
  void PlayUtilFrameEffect();
  /// Both play the two above.
  void PlayClickedEffect();
  void PlayDragOutEffect();
  /// Highlights the frame at once; false does nothing.
  void SetFrameColor(bool isTouch);
  void RestoreFrame();
  /// Restores the frames of the other cells that are children of a scroll view: `it`'s, or this cell's.
  void RestoreSaveParentFrame(const Item& it);

  /// With `m_autoMoveDragItem2BoxRoot`: takes the drag item out of the clipped list.
  void MoveDragItemToBoxRoot();
  /// A new widget below `go` that shows the picture at its own size, at the depth that its texture's name
  /// ends on.
  engine::Ref<engine::GameObject> CreateUIWidget(const engine::Ref<engine::GameObject>& go,
                                                 const std::string& widgetName);
  /// An instance of `from` that, with `isDragOut`, follows the drag item.
  engine::Ref<engine::GameObject> InstantiateUIWidget(const engine::Ref<engine::GameObject>& parent,
                                                      const engine::Ref<engine::GameObject>& from,
                                                      const std::string& widgetName, bool isDragOut,
                                                      bool visibleDragOut);
  /// Leaves a copy in the cell and makes the picture the drag item. With `createEvent` the copy takes touches
  /// and is the cell's picture from now on.
  engine::Ref<engine::TextureWidget> CloneIcon(bool createEvent);
  engine::Ref<engine::SpriteWidget> CloneSprite(bool createEvent);

  static void Describe(engine::ClassBuilder<ScrollItem>& type);

 private:
  /// How far the finger is from its press, in UI units.
  struct Swipe {
    bool passes;  ///< Far enough across the list.
    float alongList;
  };

  engine::Ref<engine::Widget> ShownPicture() const;

  // scroll_item.cpp
  void Awake() override;
  void Start() override;
  void FindChildren();
  void ConnectStore();
  void RefreshStore();
  void LoadSprite();
  void LoadIcon();
  void ArrangePicture(engine::Widget& picture);
  void PrepareFrame();

  // The store adapter's events, passed on to the scripts.
  using Store = engine::Ref<Cs2LuaMessage>;
  bool OnCanGoldCost(Store, const std::string& itemKey) { return AskAboutCoins(OnLuaGoldCanCost, itemKey); }
  bool OnGoldCost(Store, const std::string& itemKey) { return AskAboutCoins(OnLuaGoldCost, itemKey); }
  bool OnIsGoldCost(Store, const std::string& itemKey) { return AskAboutCoins(OnLuaIsGoldCost, itemKey); }
  void OnGoldGet(Store) { OnGet(this); }
  bool AskAboutCoins(const LuaEventGoldCost& question, const std::string& itemKey);

  // scroll_item_effects.cpp
  bool Wants(TouchEffect part) const;
  std::optional<engine::Color> SavedFrameColor() const;

  // scroll_item_copies.cpp
  engine::Ref<engine::Widget> LeaveCopy(engine::Widget& source, bool createEvent);
  engine::Ref<engine::WidgetPanel> ListPanel() const;
  engine::Ref<engine::GameObject> FindDragItem() const;

  // scroll_item_touch.cpp. The handlers serve the sprite too.
  void Listen(DragObject& drag);
  bool OnIconTouchBegin(Sender sender);
  bool OnIconMoving(Sender sender, engine::Vector2 delta);
  bool OnIconTouchEnd(Sender sender);
  bool OnIconGoback(Sender sender);
  Swipe MeasureSwipe() const;
  void ClickBySwipe(const Sender& sender);
  void DragOut(const Sender& sender);
  bool ShouldLeaveCopy(const engine::Widget& picture) const;
  bool Drop(const Sender& sender);
  void ReturnToCell(const Sender& sender);
  void RestorePicture();
  engine::Vector3 GetCollisionPos() const;

  /// The parent of the list. It has a panel that does not clip, which draws a dragged picture.
  engine::Ref<engine::Transform> mBoxsRoot;
  engine::Ref<engine::Widget> mPrice;
  int originDepth = 0;
  bool mIsMoved = false;
  bool mIsClick = false;
  engine::Vector2 mLastTouchPos;
  Sender m_usedPicture;  ///< The last one that the scripts have left where it was dropped.
};

namespace GameUtils {

/// Appends the children of `scroll` that are cells in the visible range to `list`, and answers the list's
/// first cell, or with `rand` any of them.
engine::Ref<ScrollItem> GetVisibleItem(const engine::Ref<engine::GameObject>& scroll,
                                       std::vector<engine::Ref<ScrollItem>>& list, bool rand);

}  // namespace GameUtils
}  // namespace playpen
