/*
 * Positions a scroll view and moves it, for the most part by setting its bar to a value worked out
 * from the view's local x. Start fits the clip region, measures the limits from it and places the
 * view, in that order because each step reads the result of the one before. FristRoll continues
 * from that placing. Afterwards a drag stops other motion, and its end or a later standstill may
 * start a spring back, with m_sprungBack telling the next standstill that the motion was a spring.
 * StopScroll clears competing motions before a new one starts.
 */
#include "toolkit/palette/scroll_position_control.h"

#include <algorithm>
#include <cmath>

#include "engine/device/screen.h"
#include "engine/io/preferences.h"
#include "engine/tween/tweens.h"
#include "toolkit/scene/drag/drag_object.h"
#include "toolkit/scene/game_shared.h"
#include "toolkit/scene/game_utils/screen.h"
#include "toolkit/scene/game_utils/widgets.h"

namespace playpen {

using namespace engine;

namespace {

constexpr Vector2 kDesignSize(GameShared::s_standardScreenWidth, GameShared::s_standardScreenHeight);
/// Positions closer than this are the same.
constexpr float kTolerance = 0.01f;

void ShiftSideways(const Ref<GameObject>& object, float way) {
  if (object)
    object->transform()->SetLocalPosition(object->transform()->localPosition() + Vector3(way, 0, 0));
}

// A missing object counts as 0, which MeasureLimits turns into a limit of 0 on that side.
float LocalX(const Ref<GameObject>& object) {
  return object ? object->transform()->localPosition().x : 0;
}

/// From the marker to the side, in the space of the marker's parent.
float WayToSide(const GameObject& marker, const GameObject& side) {
  const Ref<Transform> place = marker.transform();
  return GameUtils::World2Location(place, side.transform()->position(), false).x - place->localPosition().x;
}

}  // namespace

// Needs min <= max, as std::clamp does; MeasureLimits keeps min at or below 0 and max at or above
// it.
float ScrollLimits::Clamp(float position) const {
  return std::clamp(position, min, max);
}

float ScrollLimits::BarValueOf(float position) const {
  const float inside = Clamp(position);
  // Taking 0 out first also prevents a division by zero, since a clamped position can be negative
  // only if min is, and positive only if max is. With min -200 and max 100, position -100 gives (1
  // + 0.5) / 2 = 0.75, and 50 gives (1 - 0.5) / 2 = 0.25.
  if (inside == 0) return 0.5f;
  return inside < 0 ? (1 + inside / min) / 2 : (1 - inside / max) / 2;
}

void ScrollPositionControl::SuperAwake() {
  if (!m_scrollView) m_scrollView = GetComponent<WidgetScrollView>();
  if (!m_scrollBar) m_scrollBar = GetComponentInChildren<WidgetScrollBar>(true);
  // IsHorizontal and the saving of the position go by this copy, not by the view's own field.
  if (m_scrollView) m_movement = m_scrollView->movement;
}

void ScrollPositionControl::SuperStart() {
  if (m_scrollView) {
    // The bar has to be attached before the start position is set, because that position reaches
    // the view through the bar.
    if (!m_scrollView->scrollBar()) m_scrollView->SetScrollBar(m_scrollBar);
    InitPostionAttribute();
    m_scrollView->onDragStarted.Add(this, &ScrollPositionControl::DragStarted);
    m_scrollView->onDragFinished.Add(this, &ScrollPositionControl::DragFinished);
    m_scrollView->onStoppedMoving.Add(this, &ScrollPositionControl::StopMoving);
  }
  ConnectButton(m_btn1);
  ConnectButton(m_btn2);
}

void ScrollPositionControl::InitPostionAttribute() {
  if (!m_scrollPanel) m_scrollPanel = m_scrollView->panel();
  // Comes before the measuring, which reads the clip region that this may replace.
  FitToScreen();
  m_scrollSize = m_boxCollider ? m_boxCollider->size() : m_scrollView->bounds().size;
  if (IsHorizontal()) MeasureLimits();
  m_scrollView->UpdateScrollBar();
  SetStartPosition();
}

void ScrollPositionControl::FitToScreen() {
  // The screen's width in design units once its height is scaled to the design's. For a design of
  // 1920 x 1080, a 1024 x 768 screen gives 1024 * 1080 / 768 = 1440 and is narrow.
  const float screenWidth = Screen::size().x * kDesignSize.y / Screen::size().y;
  const bool isNarrow = screenWidth < kDesignSize.x;
  if (m_panelType == PanelType::FullScreen) {
    const Vector2 size =
        isNarrow ? Vector2(screenWidth, kDesignSize.y) + m_regionFixWide : kDesignSize + m_regionFix;
    m_scrollPanel->SetClipRegion({0, 0, size.x, size.y});
  }
  const Vector4 region = m_scrollPanel->clipRegion();
  Log::Info("QZ ----------------------------- >");
  Log::Info("({}, {}, {}, {})", region.x, region.y, region.z, region.w);
  if (!isNarrow || !IsHorizontal()) return;
  // Half of the width lost to the clip region: 1920 - 1440 leaves 240 for each side to move
  // inwards. The shift is relative, so running this twice would move the sides twice.
  const float inset = (kDesignSize.x - region.z) / 2;
  ShiftSideways(m_panelSide1, inset);
  ShiftSideways(m_panelSide2, -inset);
}

// Takes the content as centred on the view's origin. With content 2000 wide and a view of 1000,
// toEdge is 500; markers at -700 and 800 then give limits of -300 and 200. Content narrower than
// the view gives 0 on both sides, and a marker outside the content counts as its edge.
void ScrollPositionControl::MeasureLimits() {
  const float halfView = m_scrollPanel->clipRegion().z / 2;
  const float toEdge = std::max(m_scrollSize.x / 2 - halfView, 0.f);
  const auto toMarker = [&](float distance) { return std::clamp(distance - halfView, 0.f, toEdge); };
  m_edgeLimits = {.min = -toEdge, .max = toEdge};
  m_markerLimits = {.min = -toMarker(LocalX(m_spring2)), .max = toMarker(-LocalX(m_spring1))};
}

void ScrollPositionControl::SetStartPosition() {
  if (m_startedRollType != StartedRollType::LastPosOffet || !IsHorizontal()) return;
  m_scrollStartedPos = m_lastPosKey.empty() ? 0 : Preferences::GetFloat(m_lastPosKey);
  // A first load waits at one marker limit, from where RollToStartedPos springs it to 0. Otherwise
  // the view waits m_startedOffset away from the saved position and is sprung to that.
  if (m_firstLoad) {
    SetScrollPos(m_scrollLastPos >= 0 ? m_markerLimits.max : m_markerLimits.min, false);
  } else {
    SetScrollPos(m_scrollStartedPos + m_startedOffset, true);
  }
}

void ScrollPositionControl::SaveScrollLastPos() {
  if (m_lastPosKey.empty() || !m_scrollView || m_movement == ScrollMovement::Unrestricted) return;
  const Vector3 position = m_scrollView->transform()->localPosition();
  // Clamping keeps an overshoot out of the preference: with horizontal limits of -300 and 200, a
  // view at 260 is saved as 200.
  m_scrollLastPos = m_markerLimits.Clamp(IsHorizontal() ? position.x : position.y);
  Preferences::SetFloat(m_lastPosKey, m_scrollLastPos);
}

void ScrollPositionControl::DragStarted() {
  // The finger takes over from any spring, so the next standstill may spring back again. This
  // holds even if a subscriber answers true and keeps StopScroll from running.
  m_sprungBack = false;
  if (!OnDragStarted(this)) StopScroll();
}

void ScrollPositionControl::DragFinished() {
  if (!OnDragFinished(this)) SpringBack();
}

void ScrollPositionControl::StopMoving() {
  // Markers that are closer together than the sides would otherwise pull the view to and fro for ever.
  const bool wasSpringBack = std::exchange(m_sprungBack, false);
  if (OnScrollStopMoving(this)) return;
  if (!wasSpringBack) SpringBack();
  // Runs even if SpringBack has just set the view moving again; the standstill after that spring
  // gets here once more and saves the final place.
  SaveScrollLastPos();
}

void ScrollPositionControl::StopScroll() {
  m_speed = 0;
  m_btnPress = nullptr;
  // Ends what TweenBar started, since the bar is the target of those tweens.
  tween::Kill(m_scrollBar);
  if (!m_scrollView) return;
  if (m_scrollBar) tween::Kill(m_scrollView->transform());
  if (const auto spring = m_scrollView->GetComponent<SpringPanel>()) spring->SetEnabled(false);
}

float ScrollPositionControl::SpringBackWay() const {
  if (m_springType != SpringType::WithSpringObject || !IsHorizontal()) return 0;
  if (!m_spring1 || !m_spring2 || !m_panelSide1 || !m_panelSide2) return 0;
  // A negative way means that the left marker has come inside the left edge: marker at 30 and edge
  // at 0 give -30, so the content moves left. On the right, marker at 980 and edge at 1000 give
  // 20. The left side is tested first and wins if both have gaps.
  if (const float way = WayToSide(*m_spring1, *m_panelSide1); way < -kTolerance) return way;
  if (const float way = WayToSide(*m_spring2, *m_panelSide2); way > kTolerance) return way;
  return 0;
}

void ScrollPositionControl::SpringBack() {
  // The switch stops the springing but not InSpringBackArea, which asks SpringBackWay directly.
  const float way = m_springBackClose ? 0 : SpringBackWay();
  if (way == 0) return;
  // Must precede SpringTo, as it disables the view's SpringPanel.
  StopScroll();
  SpringTo(LocalX(m_scrollView->gameObject()) + way, m_scrollSpringBackStrength);
  m_sprungBack = true;
}

void ScrollPositionControl::SpringTo(float x, float strength) {
  const Vector3 position = m_scrollView->transform()->localPosition();
  GameUtils::SpringPanelBegin(m_scrollView->gameObject(), {x, position.y, position.z}, strength, true);
}

// Running motions are stopped before the roll is chosen. The two rolls between markers answer
// false although they do start a movement.
bool ScrollPositionControl::FristRoll() {
  if (!HaveViewAndBar()) return false;
  StopScroll();
  switch (m_startedRollType) {
    case StartedRollType::SpringMin2Max:
      RollBetween(m_markerLimits.min, m_markerLimits.max);
      return false;
    case StartedRollType::SpringMax2Min:
      RollBetween(m_markerLimits.max, m_markerLimits.min);
      return false;
    case StartedRollType::LastPosOffet:
      return IsHorizontal() && RollToStartedPos();
    case StartedRollType::Normal:
      if (m_firstLoad) TweenBar(0, m_firstShowTime, Ease::OutSine);
      return m_firstLoad;
    default:
      return false;
  }
}

// Both ends are marker positions placed on the scale of the edges. With edges at -500 and 500 and
// markers at -300 and 200, a roll from min to max starts at bar value (1 + 0.6) / 2 = 0.8 and ends
// at (1 - 0.4) / 2 = 0.3.
void ScrollPositionControl::RollBetween(float start, float end) {
  if (!IsHorizontal()) return;
  m_scrollStartedPos = start;
  SetScrollPos(start, true);
  TweenBar(Pos2BarValue(end, true), m_firstShowTime, Ease::OutSine);
}

bool ScrollPositionControl::RollToStartedPos() {
  m_scrollStartedPos = m_markerLimits.Clamp(m_scrollStartedPos);
  const bool isThere = std::abs(LocalX(m_scrollView->gameObject()) - m_scrollStartedPos) < kTolerance;
  // Without an offset the view already stands at the saved position, so there is nothing to roll
  // and the answer is false. A first load springs to 0 regardless.
  if (!m_firstLoad && isThere) return false;
  SpringTo(m_firstLoad ? 0 : m_scrollStartedPos, m_scrollStartRollStrength);
  return true;
}

// Needs a bar; FristRoll has made sure of one before its rolls get here.
Ref<Tween> ScrollPositionControl::TweenBar(float value, float seconds, Ease ease) {
  return tween::Property(m_scrollBar, "value", value, seconds)->SetEase(ease)->SetOwner(this);
}

bool ScrollPositionControl::SetBarValue(float value) {
  if (!m_scrollBar) return false;
  m_scrollBar->SetValue(value);
  return true;
}

// The names are what scripts and saved data refer to, so changing one breaks them even if the
// member stays. The position key and the first-load flag have two names each, one for scripts and
// one for saving, bound to the same member.
void ScrollPositionControl::Describe(ClassBuilder<ScrollPositionControl>& type) {
  using Self = ScrollPositionControl;
  type.Event("OnDragStarted", &Self::OnDragStarted)
      .Event("OnDragFinished", &Self::OnDragFinished)
      .Event("OnScrollStopMoving", &Self::OnScrollStopMoving)
      .Event("OnButtonTouchBegin", &Self::OnButtonTouchBegin)
      .Event("OnButtonTouchEnd", &Self::OnButtonTouchEnd)
      .Method("SetStartPosition", &Self::SetStartPosition)
      .Method("SaveScrollLastPos", &Self::SaveScrollLastPos)
      .Method("ActiveBtnControl", &Self::ActiveBtnControl)
      .Method("SetBarValue", &Self::SetBarValue)
      .Method("SetDefaultSpeed", &Self::SetDefaultSpeed)
      .Method("FristRoll", &Self::FristRoll)
      .Method("StopScroll", &Self::StopScroll)
      .Method("SetSpringBackClose", &Self::SetSpringBackClose)
      .Field("LastPosKey", &Self::m_lastPosKey, kScript)
      .Field("FristLoad", &Self::m_firstLoad, kScript)
      .Field("m_lastPosKey", &Self::m_lastPosKey, kSaved)
      .Field("m_firstLoad", &Self::m_firstLoad, kSaved);
  type.Field("m_scrollView", &Self::m_scrollView)
      .Field("m_scrollBar", &Self::m_scrollBar)
      .Field("m_scrollPanel", &Self::m_scrollPanel)
      .Field("m_boxCollider", &Self::m_boxCollider)
      .Field("m_btnContrltype", &Self::m_btnContrltype)
      .Field("m_startedRollType", &Self::m_startedRollType)
      .Field("m_panelType", &Self::m_panelType)
      .Field("m_springType", &Self::m_springType)
      .Field("m_firstShowTime", &Self::m_firstShowTime)
      .Field("m_btnControlActive", &Self::m_btnControlActive)
      .Field("m_btn1", &Self::m_btn1)
      .Field("m_btn2", &Self::m_btn2)
      .Field("m_beginSpeed", &Self::m_beginSpeed)
      .Field("m_increase", &Self::m_increase)
      .Field("m_reduce", &Self::m_reduce)
      .Field("m_speed", &Self::m_speed)
      .Field("m_toEndTime", &Self::m_toEndTime)
      .Field("m_actionDistanceLength", &Self::m_actionDistanceLength)
      .Field("m_actionDistanceTime", &Self::m_actionDistanceTime)
      .Field("m_actionDistanceEase", &Self::m_actionDistanceEase)
      .Field("m_panelSide1", &Self::m_panelSide1)
      .Field("m_panelSide2", &Self::m_panelSide2)
      .Field("m_spring1", &Self::m_spring1)
      .Field("m_spring2", &Self::m_spring2)
      .Field("m_scrollSize", &Self::m_scrollSize)
      .Field("m_startedOffset", &Self::m_startedOffset)
      .Field("m_scrollStartRollStrength", &Self::m_scrollStartRollStrength)
      .Field("m_scrollSpringBackStrength", &Self::m_scrollSpringBackStrength)
      .Field("m_scrollLastPos", &Self::m_scrollLastPos)
      .Field("m_regionFix", &Self::m_regionFix)
      .Field("m_regionFixWide", &Self::m_regionFixWide)
      .Field("m_springBackClose", &Self::m_springBackClose);
}

}  // namespace playpen
