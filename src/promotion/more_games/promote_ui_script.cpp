/*
 * Runs the more-games page from the entry button to the closing animation. A tap on the entry
 * takes a fresh list of apps from `PromoteManager`; with a banner and a row in hand it opens the
 * page, and otherwise a default address. Opening and closing are routines that share the panel,
 * its backdrop and the touch mask, so both start through `Animate`, which stops the one before.
 * The cells are built anew in the middle of an opening, from the two lists that the last check
 * left.
 */
#include "promotion/more_games/promote_ui_script.h"

#include "content/packs/localised_template.h"
#include "engine/asset/resources.h"
#include "engine/device/screen.h"
#include "engine/device/window.h"
#include "foundation/constants.h"
#include "promotion/more_games/page_cells.h"
#include "promotion/promote_manager.h"
#include "screens/controls.h"

namespace playpen {
namespace {

using controls::SetShown;

constexpr float kFadeSeconds = 0.4f;
constexpr float kSlideSeconds = 0.5f;
constexpr Vector2 kBelowScreen(0, -2000);

constexpr float kTurnSeconds = 3;
constexpr float kBannerAspect = 2.7f;
constexpr float kRowHeight = 100;

// Gives the setting a type of its own, because `Slot` is asked by type alone.
struct SimulatedPhone {
  PromoteUIScript::SimDevice device = PromoteUIScript::SimDevice::iPhoneX;
};

// Destroys at once, since `PageView` takes its number of pages from the child count: old cells
// still waiting to go would count as pages.
void RemoveChildren(const Transform& parent) {
  for (const Ref<Transform>& child : parent.children()) engine::DestroyImmediate(child->gameObject());
}

template <class Cell>
void AddCell(const char* templateName, const Ref<Transform>& parent, const DisplayModel& app,
             Vector2 position, Vector2 size) {
  const auto cell = controls::InstantiateScreen<Cell>(templateName, parent);
  const Ref<RectTransform> rectangle = RectTransform::Of(cell->gameObject());
  rectangle->SetSizeDelta(size);
  rectangle->SetAnchoredPosition(position);
  cell->Setup(app);
}

void SetHeight(RectTransform& rectangle, float height) {
  rectangle.SetSizeDelta({rectangle.sizeDelta().x, height});
}

}  // namespace

PromoteUIScript::SimDevice& PromoteUIScript::Sim() {
  return Slot<SimulatedPhone>().device;
}

void PromoteUIScript::Awake() {
  mMoreGameButtonPrefab =
      engine::Resources::Load<GameObject>("MoreGameButton")->GetComponent<MoreGameButtonScript>();
  GetComponent<engine::CanvasScaler>()->SetMatchWidthOrHeight(controls::IsScreenLandscape() ? 0 : 1);
  SetShown(bgPanel, false);
  SetShown(Mask, false);
  close->onClick = {this, [this] { Animate(Close()); }};
  Common::LocaliseTexts(gameObject());

  if (transform()->childCount() > 1) Panel = transform()->GetChild(1)->GetComponent<RectTransform>();
  if (!Panel) {
    Log::Error("Cannot apply safe area - no RectTransform found on " + name());
    Destroy(gameObject());
  }
  RefreshSafeArea();
}

void PromoteUIScript::Update() {
  RefreshSafeArea();
  // The clock runs from the last automatic turn or the last build; a swipe does not restart it.
  // Three banners are shown as pages 0, 1, 2 and then 0 again.
  if (m_sinceTurn > kTurnSeconds) {
    m_sinceTurn = 0;
    if (mPageView) mPageView->ShowPage(mPageView->HasNextPage() ? mPageView->currentPage() + 1 : 0);
  }
  m_sinceTurn += Time::deltaTime();
}

void PromoteUIScript::RefreshSafeArea() {
  const Rect area = SafeAreaFitter::SimulatedArea(Sim()).value_or(engine::Screen::safeArea());
  if (!Panel || area == LastSafeArea) return;
  LastSafeArea = area;
  SafeAreaFitter::Apply(*Panel, area, ConformX, ConformY);
}

Ref<MoreGameButtonScript> PromoteUIScript::MoreGameButton() {
  if (mMoreGameButton) return mMoreGameButton;
  const Ref<MoreGameButtonScript> entry = Instantiate(mMoreGameButtonPrefab, P2->parent())->Hide();
  if (entry->DefaultURL.empty()) entry->DefaultURL = G::DEFAULT_URL_ANDROID();
  for (const auto& button : entry->GetComponentsInChildren<engine::Button>(true)) {
    // The lambda reads the field at the tap, after it has been set below, and calls whatever
    // `OnClick` holds by then. So `OpenP1` can set the action later without wiring the buttons
    // again.
    button->onClick.Add(this, [this] { mMoreGameButton->OnClick(); });
  }
  mMoreGameButton = entry;
  return entry;
}

void PromoteUIScript::OpenP1() {
  const Ref<MoreGameButtonScript> entry = MoreGameButton();
  if (entry->gameObject()->activeSelf()) return;
  const Ref<RectTransform> rectangle = RectTransform::Of(entry->gameObject());
  rectangle->SetAnchor(engine::RectAnchor::Stretch);
  rectangle->SetOffsetMin({});
  rectangle->SetOffsetMax({});
  entry->OnClick = {this, &PromoteUIScript::Enter};
  SetShown(entry->Show(), true);
  SetShown(P2, false);
  SetShown(bgPanel, false);
}

void PromoteUIScript::Enter() {
  // The check also refreshes the lists that the opening builds from, so it has to come first. When
  // it fails the entry stays up for another try.
  if (IsDataValid()) {
    OnClickMoreGame();
    mMoreGameButton->Hide();
  } else {
    PromoteManager::Log("MoreGame page is empty, opening " + mMoreGameButton->DefaultURL);
    engine::window::OpenUrl(mMoreGameButton->DefaultURL);
  }
}

bool PromoteUIScript::IsDataValid() {
  const auto client = PromoteManager::Instance();
  if (!client) return false;
  _banners = client->GetBanners();
  _tables = client->GetTables();
  // Pictures that are not cached come back null, and their apps are dropped. Five banners with two
  // uncached leave three; a row needs its icon, not its banner.
  std::erase_if(_banners, [](const Ref<DisplayModel>& app) { return !app->banner; });
  std::erase_if(_tables, [](const Ref<DisplayModel>& app) { return !app->icon; });
  return !_banners.empty() && !_tables.empty();
}

void PromoteUIScript::OnClickMoreGame(const Action& onClickClose) {
  if (onClickClose) mOnClickClose = onClickClose;
  Animate(Open());
}

void PromoteUIScript::CloseAll() {
  Animate(Close());
  MoreGameButton()->Hide();
}

// The tweens are killed by their targets, the panel and the backdrop's graphic; otherwise an old
// slide and a new one could both move the panel. A stopped routine does not reach its last lines:
// an interrupted closing skips its callback, and the mask stays until the next animation ends.
void PromoteUIScript::Animate(const Routine& animation) {
  m_animation.Stop();
  tween::Kill(P2);
  tween::Kill(bgPanel->GetComponent<Graphic>());
  m_animation = StartRoutine(animation);
}

Routine PromoteUIScript::Open() {
  SetShown(Mask, true);
  SetShown(P2, false);
  SetShown(bgPanel, true);
  const auto fade = tween::Fade(bgPanel->GetComponent<Graphic>(), 1, kFadeSeconds);
  co_await fade;

  P2->SetAnchoredPosition(kBelowScreen);
  SetShown(P2, true);
  // The carousel comes first: it sets `bannerHeight`, which places the table and enters the height
  // of the content. A banner of 400 over five rows gives 400 + 500 = 900.
  BuildCarousel();
  BuildTable();
  SetHeight(*root, bannerHeight + tableRoot->sizeDelta().y);
  const auto slide =
      tween::Property(P2, "anchoredPosition", Vector2(), kSlideSeconds)->SetEase(Ease::OutCubic);
  co_await slide;
  SetShown(Mask, false);
}

Routine PromoteUIScript::Close() {
  if (closeSound) gameObject()->GetOrAddComponent<engine::AudioSource>()->PlayOneShot(closeSound);
  SetShown(Mask, true);
  const auto slide =
      tween::Property(P2, "anchoredPosition", kBelowScreen, kSlideSeconds)->SetEase(Ease::InCubic);
  co_await slide;

  SetShown(P2, false);
  const auto fade = tween::Fade(bgPanel->GetComponent<Graphic>(), 0, kFadeSeconds);
  co_await fade;

  SetShown(bgPanel, false);
  SetShown(Mask, false);
  mOnClickClose();
  engine::Resources::UnloadUnusedAssets();
}

void PromoteUIScript::BuildCarousel() {
  const float width = P2->rect().width;
  // A panel 1080 wide gives banners 400 high; three of them make content 3240 wide, with cells at
  // 0, 1080 and 2160.
  bannerHeight = width / kBannerAspect;
  bannerRoot->SetSizeDelta({width * _banners.size(), bannerHeight});
  SetHeight(*bannerView, bannerHeight);

  RemoveChildren(*bannerRoot);
  for (std::size_t i = 0; i < _banners.size(); ++i) {
    AddCell<BannerItemScript>("BannerItem", bannerRoot, *_banners[i], {i * width, 0}, {width, bannerHeight});
  }
  mPageView = bannerView->GetComponent<PageView>();
  // Comes after the cells, since an index outside the pages is ignored. The view may still stand
  // on a page of the last opening, and this returns it to the first without a glide.
  mPageView->GotoPage(0, false);
  m_sinceTurn = 0;
}

void PromoteUIScript::BuildTable() {
  const float width = P2->rect().width;
  tableRoot->SetSizeDelta({width, kRowHeight * _tables.size()});
  tableRoot->SetAnchoredPosition({0, -bannerHeight});

  RemoveChildren(*tableRoot);
  for (std::size_t i = 0; i < _tables.size(); ++i) {
    // Rows go downwards: row 2 lies at -200. The minus is applied to the float, so the unsigned
    // index is converted and cannot wrap.
    AddCell<TableItemScript>("TableItem", tableRoot, *_tables[i], {0, -kRowHeight * i}, {width, kRowHeight});
  }
}

void PromoteUIScript::Describe(ClassBuilder<PromoteUIScript>& type) {
  type.Field("P2", &PromoteUIScript::P2, kSaved)
      .Field("Mask", &PromoteUIScript::Mask, kSaved)
      .Field("root", &PromoteUIScript::root, kSaved)
      .Field("bannerRoot", &PromoteUIScript::bannerRoot, kSaved)
      .Field("tableRoot", &PromoteUIScript::tableRoot, kSaved)
      .Field("bannerView", &PromoteUIScript::bannerView, kSaved)
      .Field("bgPanel", &PromoteUIScript::bgPanel, kSaved)
      .Field("close", &PromoteUIScript::close, kSaved)
      .Field("closeSound", &PromoteUIScript::closeSound, kSaved)
      .Field("ConformX", &PromoteUIScript::ConformX, kSaved)
      .Field("ConformY", &PromoteUIScript::ConformY, kSaved)
      .Method("OpenP1", &PromoteUIScript::OpenP1, kInternal)
      .Method("CloseAll", &PromoteUIScript::CloseAll, kInternal);
}

}  // namespace playpen
