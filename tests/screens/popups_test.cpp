/*
 * Opens each popup through its manager's Show, lets the opening finish where a test needs that,
 * then taps its buttons and checks what comes back. Handlers made by Note append a name to one
 * shared list, so a single comparison proves which callbacks ran, how often and in what order. A
 * closed popup is recognised by its reference turning false. The later tests repeat the popups
 * over a table of screen shapes and compare sizes, taps and pixels on the screen with the design.
 */
#include <fmt/core.h>

#include "content/catalogue/summary_model.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/random.h"
#include "engine/device/screen.h"
#include "engine/io/preferences.h"
#include "screen_test.h"
#include "screens/popups/claim_coin.h"
#include "screens/popups/game_setting_panel.h"
#include "screens/popups/load_from_album.h"
#include "screens/popups/parent_control.h"
#include "screens/popups/redeem_code.h"
#include "screens/popups/show_notify.h"
#include "screens/popups/view_screen_photo.h"
#include "shell/bridge/reward_video.h"
#include "shell/qv_sound_2d.h"
#include "support/pixels.h"

namespace {

using namespace playpen;
using test::Near;
using testing::ElementsAre;
using testing::IsEmpty;

class Popups : public test::ScreenTest {
 protected:
  // The handler copies the name but points at the fixture, so it must not run after the test has
  // ended.
  Action Note(const std::string& event) {
    return [this, event] { events.push_back(event); };
  }

  std::vector<std::string> events;
};

class Gate : public Popups {
 protected:
  /// Opens a gate that asks for 7, 2, 7.
  void Open(const Ref<Transform>& origin = nullptr) {
    // The counter inside the lambda makes the draws 0.75, 0.25, 0.75, which the gate turns into 7,
    // 2, 7. The script stays in place through the first step and is then removed, so that later
    // draws are not scripted.
    engine::Random::SetSource([draw = 0]() mutable { return draw++ % 2 == 0 ? 0.75 : 0.25; });
    gate = ParentControlManager::Show(
        true, [this](bool passed) { events.push_back(passed ? "passed" : "failed"); }, nullptr, origin);
    gate->OnClosed = Note("closed");
    Step();
    engine::Random::SetSource(nullptr);
  }

  void Enter(std::string_view digits) {
    for (const char digit : digits) Touch(gate->numBtns[digit - '0']);
  }

  std::string Entry() const {
    // The slots do not look alike when they are empty: a fresh or cleared gate reads "", but after
    // two digits the third slot holds a space, as in "72 ".
    return gate->displayText[0]->text() + gate->displayText[1]->text() + gate->displayText[2]->text();
  }

  Ref<ParentControlScript> gate;
};

TEST_F(Gate, FliesOutOfItsOriginBehindAMaskAndClosesOnce) {
  const auto origin = Spawn<RectTransform>(canvas->transform());
  origin->SetAnchoredPosition({-500, 300});
  Open(origin);
  EXPECT_LT(gate->mRectTransform()->anchoredPosition().x, -400);
  Advance(0.35);
  // Typed while the gate is still flying in; the mask has to swallow it, so the entry stays empty.
  Enter("7");
  AwaitOpening();
  EXPECT_EQ(Entry(), "");
  EXPECT_THAT(gate->mRectTransform()->anchoredPosition(), Near(Vector2(0, 20)));
  EXPECT_THAT(gate->container->localScale(), Near(Vector3(1)));

  test::Tap(CenterOf(gate->closeBtn));
  // A second request right after the tap, while the gate is already closing: "closed" may still be
  // reported just once.
  gate->Close();
  Advance(0.17);
  EXPECT_THAT(CenterOf(gate->container), Near(CenterOf(origin), 20));
  Advance(0.1);
  EXPECT_FALSE(gate);
  EXPECT_THAT(events, ElementsAre("closed"));
}

TEST_F(Gate, CanBeClosedWhileItOpens) {
  Open();
  gate->Close();
  Advance(0.15);
  EXPECT_LT(gate->container->localScale().x, 0.2f);
  Advance(0.1);
  EXPECT_FALSE(gate);
}

TEST_F(Gate, IgnoresDigitsDuringTheShakeAndPassesTheNextRightEntry) {
  Open();
  AwaitOpening();
  EXPECT_EQ(gate->targetTexts->text(), "seven     two     seven");
  const Vector2 rest = gate->container->anchoredPosition();
  Enter("72");
  EXPECT_EQ(Entry(), "72 ");
  // The first of these starts the shake, the second arrives in it, and the third is tapped in it.
  test::Tap(CenterOf(gate->numBtns[1]));
  Advance(0.1);
  // The 5 has to be lost, as the entry still reads 721 afterwards. The shake moves the container
  // sideways, so its y stays at rest. When it ends, the entry is cleared and the container is back
  // where it was, and the wrong code has reported nothing, not even "failed".
  test::Tap(CenterOf(gate->numBtns[5]));
  Advance(0.12);
  EXPECT_EQ(Entry(), "721");
  EXPECT_FLOAT_EQ(gate->container->anchoredPosition().y, rest.y);
  test::Tap(CenterOf(gate->numBtns[8]));
  Advance(0.5);
  EXPECT_EQ(Entry(), "");
  EXPECT_THAT(gate->container->anchoredPosition(), Near(rest));
  EXPECT_THAT(events, IsEmpty());

  Enter("727");
  Advance(0.3);
  EXPECT_FALSE(gate);
  EXPECT_THAT(events, ElementsAre("passed", "closed"));
}

TEST_F(Popups, NeedACanvas) {
  // With no canvas passed, Show has to find one itself. This one is gone at once, so Show throws,
  // and it may not leave a half-built panel behind.
  engine::DestroyImmediate(canvas->gameObject());
  EXPECT_THROW(ParentControlManager::Show(true, nullptr, nullptr, nullptr), engine::Error);
  EXPECT_FALSE(engine::FindObjectOfType<BasePanel>());
}

TEST_F(Popups, TheCoinOfferFollowsTheVideoAndReportsEachOne) {
  // Until a video is ready, neither the claim button nor the closing text does anything. The label
  // is made of two texts: the first joins btnText1 while connecting and btnText2 once a video can
  // be had.
  SetVideoReady(false);
  std::vector<int> results;
  const auto offer = ClaimCoinManager::Show(
      true, Picture("Items/coins"), 0, [&](int rewarded) { results.push_back(rewarded); }, canvas, nullptr);
  offer->OnStartPlayGetFreeRewardVideo = Note("asked");
  AwaitOpening();
  EXPECT_EQ(offer->countText->text(), "+0");
  EXPECT_EQ(offer->btnText->text() + offer->btnText1->text(), "Connecting...");
  EXPECT_EQ(offer->videoIcon->texture()->name(), "ads_s");
  Touch(offer->getBtn);
  Touch(offer->closeTextBtn);
  EXPECT_THAT(events, IsEmpty());
  EXPECT_FALSE(offer->isClosing());

  SetVideoReady(true);
  Advance(0.2);
  EXPECT_EQ(offer->btnText->text() + offer->btnText2->text(), "FREE");
  EXPECT_EQ(offer->getBtn->sprite()->name(), "f04");
  EXPECT_GT(offer->getBtn->transform()->localScale().x, 1.1f);
  // A video that was watched gives 1 and one that was broken off gives 0; the offer stays open
  // after both, so the second round can tap again.
  for (const bool rewarded : {true, false}) {
    Touch(offer->getBtn);
    EndVideo(rewarded);
  }
  EXPECT_THAT(results, ElementsAre(1, 0));
  EXPECT_THAT(events, ElementsAre("asked", "asked"));
  EXPECT_EQ(QVUtils::GetLastRewardVideoLockKey(), "claimCoinKey");

  Advance(0.5);
  Touch(offer->closeTextBtn);
  EXPECT_FALSE(offer);
  // The offer is gone, so a video that ends now must add no third result.
  EndVideo(true);
  EXPECT_EQ(results.size(), 2u);
}

class SettingsPanel : public Popups {
 protected:
  // An item whose address is empty or whose handler is null is left out of the panel, so
  // everything optional is given here.
  Ref<GameSettingPanelScript> OpenWithEveryItem() {
    const auto panel = GameSettingManager::Show(
        "privacy.url", "terms.url", "parents.url", Note("home handler"), [](int) {}, nullptr, "app.id",
        "rate.url", "follow.url", "mail");
    AwaitOpening();
    return panel;
  }

  /// What the phone was told to do on a tap, without the questions that it was asked.
  std::string Order(const Ref<Image>& item) {
    // Earlier lines are dropped so that just this tap counts. A line that ends in a space carries
    // no text after its number and is passed over as a question; the first other line is the
    // order, such as "1 follow.url", and "" means that there was none.
    phone().received.clear();
    Touch(item);
    for (const std::string& line : phone().received) {
      if (!line.ends_with(' ')) return line;
    }
    return "";
  }
};

TEST_F(SettingsPanel, EveryItemDoesItsJobAndIsReported) {
  const auto panel = OpenWithEveryItem();
  // Called before the item's own handler, which is why "home" comes ahead of "home handler" below.
  panel->OnClickedBtn = [this](const std::string& name) { events.push_back(name); };
  Touch(panel->homeBtn);
  EXPECT_EQ(Order(panel->followBtn), "1 follow.url");
  EXPECT_EQ(Order(panel->contactBtn), "2 mail");
  EXPECT_EQ(Order(panel->rateUsBtn), "23 ,,rate.url,0");
  EXPECT_EQ(Order(panel->forparentsBtn), "1 parents.url|||1");
  EXPECT_EQ(Order(panel->usertermsBtn), "1 terms.url|||1");
  EXPECT_EQ(Order(panel->privacyBtn), "1 privacy.url|||1");
  for (const bool muted : {true, false}) {
    Touch(panel->musicBtn);
    EXPECT_EQ(QVSound2D::Mute(), muted);
    EXPECT_EQ(engine::AudioListener::volume(), muted ? 0 : 1);
    EXPECT_EQ(panel->musicIcon->sprite()->name(), muted ? "music_off" : "music_on");
  }
  EXPECT_FALSE(panel->isClosing());
  EXPECT_EQ(Order(panel->showBtn), "29 app.id|https://www.playpen.invalid/award");
  EXPECT_TRUE(panel->isClosing());
  EXPECT_THAT(events, ElementsAre("home", "home handler", "follow", "contactus", "rateus", "forparents",
                                  "userterms", "privacy", "music", "music", "show"));
}

TEST_F(SettingsPanel, ClosesOnceAlthoughItsButtonIsWiredTwice) {
  const auto panel = OpenWithEveryItem();
  panel->OnClosed = Note("closed");
  Touch(panel->closeBtn);
  Advance(0.5);
  EXPECT_FALSE(panel);
  EXPECT_THAT(events, ElementsAre("closed"));
}

TEST_F(SettingsPanel, LeadsToTheRedeemPanelExceptInReview) {
  const auto panel = OpenWithEveryItem();
  Touch(panel->redeemBtn);
  AwaitOpening();
  EXPECT_FALSE(panel);
  EXPECT_TRUE(canvas->GetComponentInChildren<RedeemCodeScript>()->onRedeemUsed);

  // Put in place before the panel is opened again; the button has to be hidden when the panel
  // shows.
  SummaryModel::Instance() = New<SummaryModel>();
  SummaryModel::Instance()->disableInReview = "redeemcode";
  EXPECT_FALSE(IsShown(OpenWithEveryItem()->redeemBtn));
}

TEST_F(SettingsPanel, EveryVariantHasItsItemsSideBySideOnTheBody) {
  for (int variant = 0; variant < 32; ++variant) {
    // The variant's bits choose the layout: 0 to 3 stand for the home, show, rate and follow
    // items, and 4 for a wide screen. Variant 21 is 10101 in binary, so it has home and rate us on
    // 1363 x 768.
    SCOPED_TRACE(variant);
    const auto has = [variant](int bit) { return (variant >> bit & 1) != 0; };
    const auto given = [&](int bit) { return has(bit) ? "x" : ""; };
    test::SetScreenSize(has(4) ? 1363 : 768, has(4) ? 768 : 1363);
    const auto panel = GameSettingManager::Show("", "", "", has(0) ? Note("home") : nullptr, nullptr, canvas,
                                                given(1), given(2), given(3), "");
    Step();
    const bool found[] = {!!panel->homeBtn, !!panel->showBtn, !!panel->rateUsBtn, !!panel->followBtn};
    EXPECT_THAT(found, ElementsAre(has(0), has(1), has(2), has(3)));

    std::vector<Rect> taken;
    for (const Ref<Transform>& child : panel->container->children()) {
      // Children with fewer than two children of their own are not counted as items.
      if (child->childCount() < 2) continue;
      const Rect own = child.As<RectTransform>()->rect();
      const Vector2 place(child->localPosition());
      const Rect area = Rect::FromCorners(own.min() + place, own.max() + place);
      EXPECT_TRUE(panel->container->rect().Contains(area.min()) &&
                  panel->container->rect().Contains(area.max()));
      // Each item is compared with those before it, so every pair is tested once. The count after
      // the loop makes sure that there were items to compare.
      for (const Rect& other : taken) EXPECT_FALSE(area.Overlaps(other)) << child->name();
      taken.push_back(area);
    }
    EXPECT_GE(taken.size(), 6u);
    Destroy(panel->gameObject());
  }
}

TEST_F(Popups, TheNoticeAndTheChooserReportTapsAndStayOpen) {
  const auto notice =
      ShowNotifyManager::Show(Picture("Items/gift"), nullptr, nullptr, Note("go"), canvas, nullptr);
  AwaitOpening();
  // The tap reports "go" and leaves the notice open, or its close button could not be touched
  // next. The chooser is held to the same with two buttons.
  Touch(notice->btnText);
  Touch(notice->closeBtn);
  EXPECT_FALSE(notice);

  const auto chooser = LoadFromAlbumManager::Show(Note("album"), Note("camera"), nullptr, canvas, nullptr);
  Step();
  Touch(chooser->takeBtn);
  Touch(chooser->loadBtn);
  Touch(chooser->closeBtn);
  EXPECT_FALSE(chooser);
  EXPECT_THAT(events, ElementsAre("go", "camera", "album"));
}

// Pixels to a unit of a template, which is laid out for the design space of its orientation and shows whole.
struct Shape {
  Vector2 screen;
  float pixelsPerUnit;
};
// The scale is the smaller of the two ratios to the design space. 768 x 1024 gives 768 / 768 = 1
// and 1024 / 1363 = 0.75, so its height decides; for 1080 x 2400 the width does, with 1.41 against
// 1.76.
constexpr Shape kShapes[] = {{{768, 1363}, 1},
                             {{1080, 2400}, 1080.f / 768},
                             {{768, 1024}, 1024.f / 1363},
                             {{1080, 1920}, 1080.f / 768},
                             {{1363, 768}, 1},
                             {{1024, 768}, 1024.f / 1363},
                             {{2400, 1080}, 1080.f / 768},
                             {{1920, 1080}, 1080.f / 768}};

/// Its size on the screen, in pixels.
Vector2 SizeOnScreen(const Ref<Component>& part, const Ref<engine::Camera>& camera) {
  const auto corners = RectTransform::Of(part->gameObject())->GetWorldCorners();
  return Vector2(camera->WorldToScreenPoint(corners[2]) - camera->WorldToScreenPoint(corners[0]));
}

bool IsWhollyOnScreen(const Ref<Component>& part, const Ref<engine::Camera>& camera) {
  const auto corners = RectTransform::Of(part->gameObject())->GetWorldCorners();
  return std::ranges::all_of(corners, [&](const Vector3& corner) {
    return Rect(0, 0, engine::Screen::width(), engine::Screen::height())
        .Contains(camera->WorldToScreenPoint(corner));
  });
}

TEST_F(Popups, AreDrawnAtTheirDesignedSizeInEveryShapeWithNothingBehindThemLive) {
  // The functions capture by reference and read the fixture's canvas when they are called, so the
  // table can be built once although every shape restarts the app.
  const std::vector<std::pair<std::string, std::function<Ref<BasePanel>(bool)>>> popups = {
      {"gate", [&](bool wide) { return ParentControlManager::Show(wide, nullptr, canvas, nullptr); }},
      {"coins",
       [&](bool wide) {
         return ClaimCoinManager::Show(wide, Picture("Items/coins"), 50, nullptr, canvas, nullptr);
       }},
      {"settings",
       [&](bool) {
         return GameSettingManager::Show("p", "t", "f", Note("home"), nullptr, canvas, "id", "r", "f", "c");
       }},
      {"redeem",
       [&](bool wide) {
         return RedeemCodeManager::Show(wide, nullptr, canvas, nullptr)->GetComponent<RedeemCodeScript>();
       }},
      {"photo",
       [&](bool) {
         return ViewScreenPhotoManager::Show(Picture("Scenery/launch"), Picture("Items/coin_small"), nullptr,
                                             nullptr, nullptr, nullptr, canvas, nullptr);
       }},
      {"notice",
       [&](bool) {
         return ShowNotifyManager::Show(Picture("Items/gift"), nullptr, nullptr, nullptr, canvas, nullptr);
       }},
      {"chooser",
       [&](bool) { return LoadFromAlbumManager::Show(nullptr, nullptr, nullptr, canvas, nullptr); }}};
  for (const Shape& shape : kShapes) {
    UseScreen(shape.screen);
    Restart();
    // A button at each corner of the screen, under the popup.
    std::vector<Vector2> corners;
    for (const Vector2& anchor : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 0), Vector2(1, 1)}) {
      const auto button = Spawn<Image>(canvas->transform());
      button->rectTransform()->SetAnchorMin(anchor);
      button->rectTransform()->SetAnchorMax(anchor);
      button->rectTransform()->SetSizeDelta({160, 160});
      controls::SetClick(button, Note("behind"));
      // Tap points lie 8 pixels in from the corners, well within the buttons: on 768 x 1363 the
      // anchor (1, 1) gives (8 + 752, 8 + 1347) = (760, 1355).
      corners.push_back(Vector2(8) + anchor * (shape.screen - Vector2(16)));
    }
    for (const auto& [name, show] : popups) {
      SCOPED_TRACE(fmt::format("{} on {} x {}", name, shape.screen.x, shape.screen.y));
      const auto panel = show(landscape);
      AwaitOpening();
      for (const Ref<Component>& part : {Ref<Component>(panel->container), Ref<Component>(panel->closeBtn)}) {
        const Vector2 designed = RectTransform::Of(part->gameObject())->rect().size() * shape.pixelsPerUnit;
        EXPECT_THAT(SizeOnScreen(part, camera), Near(designed, 1)) << part->name();
      }
      EXPECT_TRUE(IsWhollyOnScreen(panel->closeBtn, camera)) << "the close button is cut off";
      // The popup has to swallow all four taps: a "behind" in the list would mean that a button
      // under it was still live.
      for (const Vector2& corner : corners) test::Tap(corner);
      Advance(0.25);
      EXPECT_THAT(events, IsEmpty());
      Destroy(panel->gameObject());
      Step();
    }
  }
}

class PhotoViewer : public Popups {
 protected:
  Ref<ViewScreenPhotoScript> Open(int width = 192, int height = 108) {
    // The handlers compare the texture they are given with this one and record "?" for any other,
    // so the tests also prove that the right photo was handed over.
    const Ref<Texture> photo = test::PlainTexture(test::kRed, width, height);
    const auto note = [this, photo](const char* event) -> PhotoHandler {
      return
          [this, photo, event](const Ref<Texture>& given) { events.push_back(given == photo ? event : "?"); };
    };
    const auto viewer = ViewScreenPhotoManager::Show(photo, Picture("Items/coin"), note("show"), note("save"),
                                                     note("share"), Note("gift"), canvas, nullptr);
    AwaitOpening();
    return viewer;
  }
};

TEST_F(PhotoViewer, GivesTheGiftOnceADayAndOnlyAfterAShare) {
  auto viewer = Open();
  EXPECT_TRUE(IsShown(viewer->bubble));
  Touch(viewer->showBtn);
  Touch(viewer->saveBtn);
  // Coming back after a save must bring no gift. After the share the first return brings it and
  // the second adds nothing, so "gift" stands once in the list.
  LeaveAndComeBack();
  Touch(viewer->shareBtn);
  LeaveAndComeBack();
  LeaveAndComeBack();
  EXPECT_THAT(std::exchange(events, {}), ElementsAre("show", "save", "share", "gift"));
  EXPECT_EQ(engine::Preferences::GetString("share_date_key"), "2024-3-7");

  for (const bool nextDay : {false, true}) {
    // The bool adds 0 days or 1. On the same day the bubble is hidden and a share earns nothing,
    // even after a restart; a day later both are back, which leaves two shares and one gift.
    today = today.AddDays(nextDay);
    Restart();
    viewer = Open();
    EXPECT_EQ(IsShown(viewer->bubble), nextDay);
    Touch(viewer->shareBtn);
    LeaveAndComeBack();
  }
  EXPECT_THAT(events, ElementsAre("share", "share", "gift"));
}

TEST_F(PhotoViewer, KeepsAPhotoOfEitherShapeOnTheScreen) {
  const auto wide = Open(192, 108);
  EXPECT_THAT(test::AreaOfColor(test::kRed, 0.02f).size(), Near(Vector2(967, 544), 2));
  Destroy(wide->gameObject());
  const auto tall = Open(108, 192);
  // The tall photo's rectangle is the wide one with its sides swapped, 544 x 967 units, but it is
  // drawn shrunk by 544 / 967, about 0.56, to stay on the screen: 306 x 544 pixels.
  EXPECT_THAT(tall->photo->rectTransform()->rect().size(), Near(Vector2(544, 967), 1));
  EXPECT_THAT(test::AreaOfColor(test::kRed, 0.02f).size(), Near(Vector2(306, 544), 2));
}

TEST_F(PhotoViewer, NeitherTheGiftBubbleNorTheCloseButtonCoversThePhoto) {
  for (const Shape& shape : kShapes) {
    UseScreen(shape.screen);
    Restart();
    for (const auto& [width, height] : {std::pair{192, 108}, std::pair{108, 192}}) {
      SCOPED_TRACE(
          fmt::format("a photo of {} x {} on {} x {}", width, height, shape.screen.x, shape.screen.y));
      const auto viewer = Open(width, height);
      ASSERT_TRUE(IsShown(viewer->bubble));
      // Red pixels are counted with the bubble and the close button showing, then again with both
      // hidden. If either had lain over the plain red photo, the second count would be larger.
      const int uncovered = test::CountPixels(test::kRed, 0.02f);
      EXPECT_TRUE(IsWhollyOnScreen(viewer->closeBtn, camera));
      EXPECT_TRUE(IsWhollyOnScreen(viewer->bubble, camera));
      controls::SetShown(viewer->bubble, false);
      controls::SetShown(viewer->closeBtn, false);
      Step();
      EXPECT_EQ(uncovered, test::CountPixels(test::kRed, 0.02f));
      Destroy(viewer->gameObject());
    }
  }
}

}  // namespace
