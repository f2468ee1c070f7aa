#pragma once

#include "engine/canvas/scroll_rect.h"
#include "promotion/more_games/page_indicator.h"

namespace playpen {

/// A scroll view whose content's children are pages. A flick, or a drag past half the viewport, turns one
/// page, and the content then glides onto it. Its own object needs a graphic that takes touches.
class PageView : public engine::ScrollRect,
                 public IPage,
                 public engine::PressHandler,
                 public engine::HoverHandler {
 public:
  using Pointer = engine::PointerEventData;

  Ref<PageIndicator> pageIndicator;
  float pageDamp = 0.2f;          ///< The share of the remaining way that a glide covers in a frame.
  bool dragEnableOutSide = true;  ///< Whether it follows a finger that has left the view.
  bool autoInit = true;           ///< Whether `Init` runs every frame, so that pages may come and go.
  Action onScrollOver;            ///< A glide has arrived.
  Action onPageChange;

  /// The index of the last page.
  int totalPage() const { return content ? content->childCount() - 1 : 0; }
  int currentPage() const { return m_currentPage; }
  bool HasNextPage() const { return m_currentPage < totalPage(); }
  bool HasPrevPage() const { return m_currentPage > 0; }

  /// Ends a drag. An index outside the pages is ignored.
  void GotoPage(int pageIndex, bool anim);
  void ShowPage(int index) override { GotoPage(index, true); }
  void NextPage() { ShowPage(m_currentPage + 1); }
  void PrevPage() { ShowPage(m_currentPage - 1); }

  /// Puts the content's pivot at the start of the first page, and gives the indicator a dot for each.
  Ref<PageView> Init();

  static void Describe(ClassBuilder<PageView>& type);

 private:
  void OnBeginDrag(const Pointer& pointer) override;
  void OnDrag(const Pointer& pointer) override;
  void OnEndDrag(const Pointer& pointer) override;
  void OnPointerUp(const Pointer& pointer) override { OnEndDrag(pointer); }
  void OnPointerExit(const Pointer&) override { m_isIn = false; }
  void OnApplicationFocus(bool hasFocus) override;
  void OnDisable() override;
  void LateUpdate() override;

  bool TakesTouches() const;
  /// How far a vector leads along the scroll axis, in the direction that brings the next page.
  float Forwards(Vector2 vector) const { return horizontal ? -vector.x : vector.y; }
  /// 1, -1 or 0.
  int PagesTurnedBy(const Pointer& release) const;
  void LetGo();
  void Glide();

  int m_currentPage = 0;
  Vector2 m_end;               ///< Where the content rests on the current page.
  bool _enableUpdate = false;  ///< The content has yet to arrive there.

  std::optional<Pointer> m_dragEventData;  ///< The dragging finger as last seen; nothing without a drag.
  double m_dragTime = 0;                   ///< When the drag began, in real seconds.
  Vector2 m_contentPos;                    ///< Where the content was then.
  bool m_isIn = false;
};

}  // namespace playpen
