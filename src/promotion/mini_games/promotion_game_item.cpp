/*
 * Shows mini-games from PromotionItemManager as a name and a downloaded icon, and opens a game at
 * a tap. PromotionGameView does the shared work; a list cell keeps the entry it was given, while
 * the single button draws another on a timer. ShowEntry must come before LoadIcon, which downloads
 * for the entry stored in itemData. Once an icon is on the picture, OnIconShown lets the subclass
 * count it or unlock its button.
 */
#include "promotion/mini_games/promotion_game_item.h"

#include "engine/canvas/button.h"
#include "engine/core/random.h"
#include "engine/net/web_request.h"
#include "engine/render/texture.h"
#include "foundation/constants.h"
#include "foundation/server_pictures.h"
#include "shell/bridge/ads.h"

namespace playpen {
namespace {

constexpr float kFirstRefreshSeconds = 4;
constexpr float kRefreshSeconds = 20;
/// The single button draws from so many places at the head of the list, however long that is.
constexpr int kPlacesDrawn = 7;

}  // namespace

void PromotionGameView::ListenForTaps() {
  Action& onClick = rawImage->GetComponent<engine::Button>()->onClick;
  // Drops this object's earlier binding, so that calling the method again still leaves one
  // OpenGame for a tap.
  onClick.Remove(this);
  onClick.Add(this, &PromotionGameView::OpenGame);
}

// An index without an entry blanks the name and empties itemData, which turns LoadIcon and
// OpenGame into no-ops.
bool PromotionGameView::ShowEntry(int index) {
  itemData = PromotionItemManager::Get()->GetItemDataByIndex(index);
  textGameName->SetText(itemData ? itemData->GameName : "");
  return itemData.has_value();
}

Routine PromotionGameView::LoadIcon() {
  if (!itemData) co_return;
  const auto request = engine::WebRequest::Get(itemData->GameIcon);
  request->sizeLimit = G::PICTURE_SIZE_LIMIT;
  request->Send();
  co_await request;
  // A failed download or an undecodable picture ends the routine with the old texture in place and
  // without OnIconShown, so the icon is not counted.
  if (request->failed()) co_return;
  const auto icon =
      ServerPictures::Decode(request->text(), itemData->GameIcon, ServerPictures::Shown::AsIcon);
  if (!icon) co_return;
  rawImage->SetTexture(icon);
  OnIconShown();
}

void PromotionGameView::OpenGame() const {
  if (!itemData) return;
  Log::Info(itemData->ToString());
  QVUtils::NavigateToMiniGame(itemData->GamePackageUrl);
}

void PromotionGameItem::Init(int index) {
  ListenForTaps();
  if (ShowEntry(index)) StartRoutine(LoadIconNextFrame());
}

Routine PromotionGameItem::LoadIconNextFrame() {
  // Init, and with it FillList, returns with the names set but no download begun.
  co_await NextFrame();
  const Routine load = LoadIcon();
  co_await load;
}

void PromotionGameItem::OnIconShown() {
  // PromotionGameUI::Close compares this count with TotalDataCount. The holder may be gone by the
  // time a download ends.
  if (const auto holder = PromotionItemManager::Get()) ++holder->DownloadIconCount;
}

void PromotionGameItem::FillList(const Ref<Transform>& listRoot, const Ref<PromotionGameItem>& templateCell,
                                 int count) {
  // Starts at 1 to spare the first child: of four children, 1 to 3 go. The indexes hold only while
  // Destroy leaves the children attached until the loop is over.
  for (int child = 1; child < listRoot->childCount(); ++child) {
    Destroy(listRoot->GetChild(child)->gameObject());
  }
  for (int index = 0; index < count; ++index) {
    const Ref<PromotionGameItem> cell = Instantiate(templateCell, listRoot);
    // Switched on here, so the template itself may stay hidden.
    cell->gameObject()->SetActive(true);
    cell->Init(index);
  }
}

void PromotionGameItem::Describe(ClassBuilder<PromotionGameItem>& type) {
  type.Field("rawImage", &PromotionGameItem::rawImage, kSaved)
      .Field("textGameName", &PromotionGameItem::textGameName, kSaved);
}

void PromotionGameButton::Awake() {
  rawImage = transform()->Find("RawImage")->GetComponent<engine::RawImage>();
  textGameName = transform()->Find("Text")->GetComponent<engine::Text>();
  ListenForTaps();
  if (!PromotionItemManager::Get()) return;
  Show(0);
  // Refreshes fall about 4, 24 and 44 seconds after Awake, and so on.
  InvokeRepeating("RefreshPromotionGame", kFirstRefreshSeconds, kRefreshSeconds);
}

void PromotionGameButton::RefreshPromotionGame() {
  // Delayed calls go on while the object is hidden, but it could download no icon then.
  if (!PromotionItemManager::Get() || !gameObject()->activeInHierarchy()) return;
  Show(engine::Random::Range(0, kPlacesDrawn));
}

// The drawn place may lie beyond a short list. Place 5 of 3 entries finds nothing, so the button
// is disabled until a later draw brings an icon and OnIconShown enables it.
void PromotionGameButton::Show(int index) {
  // A slow download for the previous entry could otherwise put its icon under the new name.
  m_iconLoad.Stop();
  if (ShowEntry(index)) {
    m_iconLoad = StartRoutine(LoadIcon());
  } else {
    SetTappable(false);
  }
}

void PromotionGameButton::SetTappable(bool isTappable) {
  rawImage->GetComponent<engine::Button>()->SetInteractable(isTappable);
}

void PromotionGameButton::Describe(ClassBuilder<PromotionGameButton>& type) {
  // InvokeRepeating names the method by this string, so the two must match.
  type.Method("RefreshPromotionGame", &PromotionGameButton::RefreshPromotionGame, kInternal);
}

}  // namespace playpen
