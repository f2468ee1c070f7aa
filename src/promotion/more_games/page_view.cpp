/*
 * Makes a scroll view come to rest on pages, which are the children of its content. While
 * m_dragEventData holds a pointer, a drag is under way and ScrollRect moves the content; on
 * release a page is chosen, and LateUpdate glides the content to m_end. GotoPage sets that target
 * and tells the page indicator.
 */
#include "promotion/more_games/page_view.h"

#include <cmath>

#include "engine/canvas/graphic.h"
#include "engine/device/input.h"

namespace playpen {
namespace {

constexpr float kShortestFlick = 50;   // Pixels.
constexpr double kLongestFlick = 0.2;  // Seconds.
constexpr float kSnapDistance = 1;

constexpr Vector2 kLeftEdge(0, 0.5f);
constexpr Vector2 kTopEdge(0.5f, 1);

}  // namespace

void PageView::GotoPage(int pageIndex, bool anim) {
  // totalPage() is the index of the last page, not a count, so it is itself allowed; Init adds 1
  // to it for the dots.
  if (!content || pageIndex < 0 || pageIndex > totalPage()) return;
  LetGo();
  // After a drag that turns no page, the glide that OnBeginDrag switched on still brings the
  // content back to m_end.
  if (pageIndex == m_currentPage) return;

  m_currentPage = pageIndex;
  // The content moves against the page's own offset: a page at x = 600 is reached with the content
  // at -600.
  m_end = -engine::RectTransform::Of(content->GetChild(pageIndex)->gameObject())->anchoredPosition();
  _enableUpdate = anim;
  if (!anim) content->SetAnchoredPosition(m_end);
  onPageChange();
  if (pageIndicator) pageIndicator->ShowPage(m_currentPage);
}

Ref<PageView> PageView::Init() {
  if (!content || content->childCount() == 0) return this;
  if (horizontal || vertical) content->SetPivot(horizontal ? kLeftEdge : kTopEdge);
  if (pageIndicator) {
    pageIndicator->SetIPage(this);
    pageIndicator->Build(totalPage() + 1);
  }
  return this;
}

bool PageView::TakesTouches() const {
  const auto graphic = GetComponent<engine::Graphic>();
  return graphic && graphic->raycastTarget();
}

void PageView::OnBeginDrag(const Pointer& pointer) {
  // A drag refused here leaves m_dragEventData empty, which makes OnDrag and OnEndDrag ignore the
  // rest of it.
  if (engine::Input::touchCount() > 1 || !TakesTouches() || !content) return;
  m_dragEventData = pointer;
  m_dragTime = Time::realtimeSinceStartup();
  m_contentPos = content->anchoredPosition();
  m_isIn = true;
  _enableUpdate = true;
  ScrollRect::OnBeginDrag(pointer);
}

void PageView::OnDrag(const Pointer& pointer) {
  if (!m_dragEventData || engine::Input::touchCount() > 1) return;
  if (!dragEnableOutSide && !m_isIn) return;
  m_dragEventData = pointer;
  if (TakesTouches()) ScrollRect::OnDrag(pointer);
}

void PageView::OnEndDrag(const Pointer& pointer) {
  // The release of another finger must not end the drag.
  if (!m_dragEventData || m_dragEventData->pointerId != pointer.pointerId) return;
  LetGo();
  if (content && TakesTouches()) ShowPage(m_currentPage + PagesTurnedBy(pointer));
}

// Turns one page at most. A swipe of 60 pixels within 0.1 seconds is enough; a slower or shorter
// one must have pulled the content more than half the view, so in a view 800 wide 401 turns the
// page and 400 does not.
int PageView::PagesTurnedBy(const Pointer& release) const {
  const float swipe = Forwards(release.position - release.pressPosition);
  const bool isQuick = Time::realtimeSinceStartup() - m_dragTime < kLongestFlick;
  if (isQuick && std::abs(swipe) > kShortestFlick) return swipe > 0 ? 1 : -1;

  const float pull = Forwards(content->anchoredPosition() - m_contentPos);
  const float halfView = std::abs(Forwards(viewRect()->rect().size())) / 2;
  if (std::abs(pull) > halfView) return pull > 0 ? 1 : -1;
  return 0;
}

// Gives ScrollRect the end that belongs to its begin. Without a drag it does nothing, so it can be
// called from several places.
void PageView::LetGo() {
  if (m_dragEventData) ScrollRect::OnEndDrag(*m_dragEventData);
  m_dragEventData.reset();
}

void PageView::OnApplicationFocus(bool hasFocus) {
  if (hasFocus) return;
  m_isIn = false;
  // A copy is passed because LetGo clears m_dragEventData while OnEndDrag still needs the pointer.
  if (const std::optional<Pointer> last = m_dragEventData) OnEndDrag(*last);
}

void PageView::OnDisable() {
  LetGo();
  ScrollRect::OnDisable();
}

void PageView::LateUpdate() {
  // With autoInit this runs each frame and picks up pages added later; Build returns early while
  // the number of dots is right.
  if (autoInit) Init();
  if (m_dragEventData) {
    ScrollRect::LateUpdate();
  } else if (_enableUpdate && content && (horizontal || vertical)) {
    Glide();
  }
}

void PageView::Glide() {
  const Vector2 position = content->anchoredPosition();
  // Each frame covers the share pageDamp of what is left: with 0.1, a distance of 100 becomes 90,
  // then 81. That alone would not quite arrive, so the last unit is jumped and onScrollOver is
  // called once.
  if (std::abs(Forwards(m_end - position)) > kSnapDistance) {
    content->SetAnchoredPosition(engine::Lerp(position, m_end, pageDamp));
    return;
  }
  content->SetAnchoredPosition(m_end);
  _enableUpdate = false;
  onScrollOver();
}

void PageView::Describe(ClassBuilder<PageView>& type) {
  type.Field("pageIndicator", &PageView::pageIndicator, kSaved)
      .Field("pageDamp", &PageView::pageDamp, kSaved)
      .Field("dragEnableOutSide", &PageView::dragEnableOutSide, kSaved)
      .Field("autoInit", &PageView::autoInit, kSaved);
}

}  // namespace playpen
