#pragma once

#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "engine/widgets/scroll_view.h"

namespace playpen {

class DragObject;

/// How far a horizontal view may travel: `max` shows its content's left part, and `min` the right.
struct ScrollLimits {
  float min = 0;
  float max = 0;

  float Clamp(float position) const;
  /// `max` is 0, the position 0 is 0.5 and `min` is 1.
  float BarValueOf(float position) const;
};

/// Sits beside a palette's scroll view and adds what that lacks: it fits the view to the screen, remembers
/// its position, rolls it in, springs it back to two markers, and scrolls it by two buttons. It measures
/// once, at its start; positions are the view's local x.
class ScrollPositionControl : public engine::Component {
 public:
  enum class StartedRollType { None, Normal, LastPosOffet, SpringMin2Max, SpringMax2Min };
  /// A `Normal` button scrolls while it is held.
  enum class ButtonControlType { Normal, ActionToEnd, ActionDistance };
  enum class PanelType { SelfDefine, FullScreen };
  enum class SpringType { None, WithSpringObject };

  /// A subscriber that answers true takes the place of the control's own reaction.
  using EventDragStarted = engine::Delegate<bool(engine::Ref<ScrollPositionControl>)>;
  using EventDragFinished = EventDragStarted;
  using EventScrollStopedMoving = EventDragStarted;
  using EventButtonTouch =
      engine::Delegate<bool(engine::Ref<ScrollPositionControl>, engine::Ref<DragObject>)>;

  static constexpr float m_defaultBeginSpeed = 0.2f;
  static constexpr float m_defaultIncrease = 0.8f;
  static constexpr float m_defaultReduce = 1;

  EventDragStarted OnDragStarted;
  EventDragFinished OnDragFinished;
  EventScrollStopedMoving OnScrollStopMoving;
  EventButtonTouch OnButtonTouchBegin;
  EventButtonTouch OnButtonTouchEnd;

  engine::Ref<engine::WidgetScrollView> m_scrollView;  ///< By default the one on its object.
  engine::Ref<engine::WidgetScrollBar> m_scrollBar;    ///< By default the first at or below its object.
  engine::Ref<engine::WidgetPanel> m_scrollPanel;      ///< By default the view's.
  engine::Ref<engine::BoxCollider> m_boxCollider;      ///< When set, its size is the content's.
  engine::Vector3 m_scrollSize;

  PanelType m_panelType = PanelType::SelfDefine;
  engine::Vector2 m_regionFix;      ///< Added to a full-screen clip size on screens as wide as the design,
  engine::Vector2 m_regionFixWide;  ///< and on narrower ones.

  SpringType m_springType = SpringType::None;
  engine::Ref<engine::GameObject> m_panelSide1;  ///< The left and right edges of the visible area.
  engine::Ref<engine::GameObject> m_panelSide2;
  engine::Ref<engine::GameObject> m_spring1;  ///< Markers in the content, which spring back to those edges.
  engine::Ref<engine::GameObject> m_spring2;
  float m_scrollSpringBackStrength = 10;
  bool m_springBackClose = false;

  StartedRollType m_startedRollType = StartedRollType::None;
  float m_firstShowTime = 0.5f;
  float m_startedOffset = 0;  ///< From the saved position, where the view starts.
  float m_scrollStartRollStrength = 1;
  std::string m_lastPosKey;  ///< The preference that holds the position; empty saves nothing.
  bool m_firstLoad = false;
  float m_scrollLastPos = 0;  ///< Its sign also picks the side on which a first load starts.

  ButtonControlType m_btnContrltype = ButtonControlType::Normal;
  bool m_btnControlActive = true;
  engine::Ref<engine::GameObject> m_btn1;  ///< Towards the bar's 0, and towards its 1.
  engine::Ref<engine::GameObject> m_btn2;
  float m_beginSpeed = m_defaultBeginSpeed;  ///< Speeds are bar lengths a second.
  float m_increase = m_defaultIncrease;
  float m_reduce = m_defaultReduce;
  float m_speed = 0;
  float m_toEndTime = 0.5f;  ///< For the bar's whole length.
  float m_actionDistanceLength = 1000;
  float m_actionDistanceTime = 0.5f;
  engine::Ease m_actionDistanceEase = engine::Ease::OutSine;

  void SetStartPosition();
  /// Starts the first roll. True when it ends on a remembered or first position.
  bool FristRoll();
  virtual void SaveScrollLastPos();
  /// Ends holding, coasting, travelling and springing.
  void StopScroll();
  bool InSpringBackArea() const { return SpringBackWay() != 0; }

  /// False without a bar.
  bool SetBarValue(float value);
  void SetDefaultSpeed();
  void ActiveBtnControl(bool active) { m_btnControlActive = active; }
  void SetSpringBackClose(bool closed) { m_springBackClose = closed; }

  static void Describe(engine::ClassBuilder<ScrollPositionControl>& type);

 protected:
  virtual void SuperAwake();
  virtual void SuperStart();
  virtual void InitPostionAttribute();
  virtual void DragStarted();
  virtual void DragFinished();
  virtual void SpringBack();
  virtual void StopMoving();
  virtual void SuperUpdate();
  virtual void UpdatePosWithTouch();
  virtual void UpdatePosWithOutTouch();
  virtual void BeginForNormal(const engine::Ref<engine::GameObject>& button);
  virtual void BeginForActionToEnd(const engine::Ref<engine::GameObject>& button);
  virtual void BeginForActionDistance(const engine::Ref<engine::GameObject>& button);
  virtual bool HaveViewAndBar() const { return m_scrollView && m_scrollBar; }

  /// With `limit` the bar's ends are the content's edges, else the markers.
  void SetScrollPos(float pos, bool limit) { SetBarValue(Pos2BarValue(pos, limit)); }
  float Pos2BarValue(float pos, bool limit) const {
    return (limit ? m_edgeLimits : m_markerLimits).BarValueOf(pos);
  }

 private:
  void Awake() override { SuperAwake(); }
  void Start() override { SuperStart(); }
  void Update() override { SuperUpdate(); }

  bool IsHorizontal() const { return m_scrollView && m_movement == engine::ScrollMovement::Horizontal; }
  void FitToScreen();
  void MeasureLimits();
  /// The move along x that lines a marker up with its side again.
  float SpringBackWay() const;
  void SpringTo(float x, float strength);
  void RollBetween(float start, float end);
  bool RollToStartedPos();
  engine::Ref<engine::Tween> TweenBar(float value, float seconds, engine::Ease ease);

  // scroll_buttons.cpp
  void ConnectButton(const engine::Ref<engine::GameObject>& button);
  bool OnButtonPressed(engine::Ref<DragObject> button);
  bool OnButtonReleased(engine::Ref<DragObject> button);
  void TravelTo(float value, float seconds);

  engine::ScrollMovement m_movement = engine::ScrollMovement::Horizontal;
  engine::Ref<engine::GameObject> m_btnPress;
  float m_scrollStartedPos = 0;
  ScrollLimits m_markerLimits;
  ScrollLimits m_edgeLimits;
  bool m_sprungBack = false;  ///< The view's present motion is a spring back.
};

}  // namespace playpen
