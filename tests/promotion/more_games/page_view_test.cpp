/*
 * Exercises a scrolling view that comes to rest on whole pages, together with its row of dots.
 * Each test builds three pages, moves between them by drags, taps or direct calls, and then lets a
 * second pass before checking where the content rests. Two counters tell a change of page from the
 * end of a scroll, since the one can happen without the other.
 */
#include "promotion/more_games/page_view.h"

#include "engine/scene/world.h"
#include "support/app_test.h"

namespace playpen {
namespace {

using engine::RectTransform;
using test::Near;

// Has to equal the size of the view in the JSON below, since both the page positions and the
// half-way mark follow from it.
constexpr float kPage = 400;

class Pager : public test::AppTest {
 protected:
  /// Three pages in the middle of the screen, resting on the second.
  void Build(bool horizontal = true) {
    const auto canvas = InstantiateJson(R"({ "components": [{ "type": "Canvas" }], "children": [
      { "name": "View", "components": [{ "type": "RectTransform", "sizeDelta": [400, 400] }, { "type": "Image" },
        { "type": "PageView", "content": "#View/Content", "pageIndicator": "#Dots",
          "movementType": "Unrestricted" }],
        "children": [{ "name": "Content", "components": [{ "type": "RectTransform" }] }] },
      { "name": "Dots", "components": [{ "type": "RectTransform", "anchoredPosition": [0, -300] },
        { "type": "PageIndicator", "space": 10, "defaultState": "Assets/Resources/Art/UI/dot.png",
          "selectedState": "Assets/Resources/Art/UI/dot_selected.png" }] }] })");
    view = canvas->GetComponentInChildren<PageView>();
    view->horizontal = horizontal;
    view->vertical = !horizontal;
    // The step from one page to the next. Vertical pages follow downwards, hence the negative y.
    pitch = horizontal ? Vector2(kPage, 0) : Vector2(0, -kPage);
    for (float page : {0, 1, 2}) {
      RectTransform::Of(GameObject::Create("Page", view->content))->SetAnchoredPosition(pitch * page);
    }
    Step();
    // Done before the callbacks are set, because this jump is itself a change of page and would be
    // counted.
    view->GotoPage(1, false);
    view->onPageChange = [this] { ++changes; };
    view->onScrollOver = [this] { ++arrivals; };
    middle = view->rectTransform()->ScreenCenter();
  }

  // The content moves against the pages: page 2 of a horizontal view rests at x = -800. Exactly
  // one dot, that of the current page, may have the selected picture.
  void ExpectToRestOn(int page) {
    Advance(1);
    EXPECT_EQ(view->currentPage(), page);
    EXPECT_EQ(view->content->anchoredPosition(), -pitch * float(page));
    for (int dot = 0; dot < 3; ++dot) {
      EXPECT_EQ(Dot(dot)->sprite() == view->pageIndicator->selectedState, dot == page) << dot;
    }
  }

  Ref<engine::Image> Dot(int index) {
    return view->pageIndicator->transform()->GetChild(index)->GetComponent<engine::Image>();
  }

  Ref<PageView> view;
  Vector2 pitch;
  Vector2 middle;
  int changes = 0;
  int arrivals = 0;
};

TEST_F(Pager, TurnsOnAFlickOrADragPastHalfTheView) {
  struct Case {
    int from;
    // Positive values drag towards the next page, negative ones towards the previous.
    float forwards;
    int frames;
    int to;
  };
  for (const bool horizontal : {true, false}) {
    Build(horizontal);
    // In 5 frames 60 pixels turn the page, but 45 in 3 are too short for a flick and 60 in 30 too
    // slow. A slow drag has to pass half of the 400 pixels: 190 falls back and 230 turns. The last
    // two cases pull past either end and return.
    for (const Case& each : {Case{1, 60, 5, 2},
                             {1, -60, 5, 0},
                             {1, 45, 3, 1},
                             {1, 60, 30, 1},
                             {1, 190, 30, 1},
                             {1, 230, 30, 2},
                             {1, -230, 30, 0},
                             {2, 60, 5, 2},
                             {0, -60, 5, 0}}) {
      SCOPED_TRACE(
          fmt::format("{} pixels in {} frames, horizontal: {}", each.forwards, each.frames, horizontal));
      view->GotoPage(each.from, false);
      // Cleared after the jump, which may have counted as a change.
      changes = arrivals = 0;
      test::Drag(middle, middle - pitch / kPage * each.forwards, each.frames);
      ExpectToRestOn(each.to);
      EXPECT_EQ(changes, each.to != each.from);
      // Falling back to the same page also ends a scroll, so there is one arrival in every case.
      EXPECT_EQ(arrivals, 1);
    }
    // Takes the first view off the screen at once, so that the vertical one isn't built on top of
    // it.
    engine::DestroyImmediate(view->transform()->root()->gameObject());
  }
}

TEST_F(Pager, JumpsWithoutArrivingAndIgnoresPagesThatItLacksOrIsOn) {
  Build();
  // Pages -1 and 3 don't exist and 1 is already current, so none of these calls may change
  // anything.
  for (const int page : {-1, 1, 3}) view->ShowPage(page);
  view->pageIndicator->ShowPage(3);
  test::Tap(middle);
  ExpectToRestOn(1);
  EXPECT_EQ(changes, 0);

  view->GotoPage(2, false);
  // Checked before any frame has run: without animation the content is in place immediately, and
  // no arrival is reported for it.
  EXPECT_THAT(view->content->anchoredPosition(), Near(pitch * -2.f));
  ExpectToRestOn(2);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(arrivals, 0);
}

TEST_F(Pager, TakesNoDragOfTwoFingers) {
  Build();
  // A second finger is already resting on the view, so even a drag across a whole page must leave
  // the content where it was.
  test::Press(middle, 1);
  test::Drag(middle, middle - pitch, 5);
  EXPECT_THAT(view->content->anchoredPosition(), Near(-pitch));
  test::Release(1);
  ExpectToRestOn(1);
}

TEST_F(Pager, EndsADragWhenFocusIsLostOrThePageIsTurnedForIt) {
  Build();
  test::Press(middle);
  test::Move(middle - Vector2(20, 0));
  test::Move(middle - Vector2(260, 0));
  // At 260 pixels the drag is past the half-way mark of 200, so losing focus turns the page just
  // as letting go would.
  engine::NotifyApplicationFocus(false);
  ExpectToRestOn(2);
  engine::NotifyApplicationFocus(true);
  test::Release();

  test::Press(middle);
  test::Move(middle + Vector2(20, 0));
  // Turning the page ends the drag under the finger. The move that follows must not pull the
  // content along.
  view->ShowPage(0);
  test::Move(middle - Vector2(150, 0));
  ExpectToRestOn(0);
  test::Release();

  // A fresh drag works again, so the one that was cut short has left nothing behind.
  test::Drag(middle, middle - Vector2(260, 0), 30);
  ExpectToRestOn(1);
}

TEST_F(Pager, HasACentredDotForEachPageThatTurnsToIt) {
  Build();
  // With three dots the middle one sits exactly at the centre.
  EXPECT_EQ(Dot(1)->rectTransform()->anchoredPosition().x, 0);
  test::Tap(Dot(2)->rectTransform()->ScreenCenter());
  ExpectToRestOn(2);

  // The dots still show the current page, but no longer react to taps.
  view->pageIndicator->interactive = false;
  test::Tap(Dot(0)->rectTransform()->ScreenCenter());
  ExpectToRestOn(2);
}

}  // namespace
}  // namespace playpen
