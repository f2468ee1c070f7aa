/*
 * Shows a closable screen with a scrolling list of mini-games. Awake records the screen in a
 * shared slot and finds its parts by name, Start fetches the list, and ShowList fills it with
 * cells. Close decides from the icon counts whether the screen is worth keeping, and Open brings
 * back one that was kept.
 */
#include "promotion/mini_games/promotion_game_ui.h"

#include "content/packs/localised_template.h"
#include "engine/canvas/button.h"

namespace playpen {
namespace {

constexpr char kTemplate[] = "UI/Prefab/PromotionGame";
constexpr float kCloseDelaySeconds = 2;

// Each Awake overwrites the slot, so it names the screen that was created last.
struct ExistingScreen {
  Ref<PromotionGameUI> instance;
};

}  // namespace

Ref<PromotionGameUI> PromotionGameUI::Instance() {
  return Slot<ExistingScreen>().instance;
}

Ref<PromotionGameUI> PromotionGameUI::Create() {
  return Common::InstantiateDump(kTemplate, GameObject::Find("UiRoot"))->AddComponent<PromotionGameUI>();
}

void PromotionGameUI::Open() {
  const Ref<PromotionGameUI> screen = Instance();
  if (!screen) return;
  screen->gameObject()->SetActive(true);
  // Start does not run again for a screen that was only hidden, so the delay is begun here.
  screen->DelayShow();
}

void PromotionGameUI::Awake() {
  Slot<ExistingScreen>().instance = this;
  _listRoot = transform()->Find("Scroll View/Viewport/Content");
  _templateListItem = _listRoot->Find("ItemPrefab")->GetComponent<PromotionGameItem>();
  _btnClose = transform()->Find("BtnClose")->gameObject();
  _btnClose->GetComponent<engine::Button>()->onClick.Add(this, &PromotionGameUI::Close);
}

void PromotionGameUI::Start() {
  StartRoutine(PromotionItemManager::FetchList({this, &PromotionGameUI::ShowList}));
  DelayShow();
}

void PromotionGameUI::DelayShow() {
  _btnClose->SetActive(false);
  // Without this, a second call 1.5 seconds after the first would see the button return after only
  // half a second.
  CancelInvoke();
  InvokeAfter(kCloseDelaySeconds, [this] { _btnClose->SetActive(true); });
}

void PromotionGameUI::ShowList(const std::string& reply) {
  Log::Info(reply);
  const Ref<PromotionItemManager> holder = PromotionItemManager::Get();
  // A faulty reply throws here, before m_hasList is set, so Close then destroys the screen.
  holder->TotalDataCount = holder->AddReply(reply);
  // Must be zero before FillList, whose cells count up their icons.
  holder->DownloadIconCount = 0;
  PromotionGameItem::FillList(_listRoot, _templateListItem, holder->TotalDataCount);
  m_hasList = true;
}

void PromotionGameUI::Close() {
  const Ref<PromotionItemManager> holder = PromotionItemManager::Get();
  // With 12 entries and 11 icons the screen is destroyed, so that a new one can load afresh. An
  // empty list counts as complete, since 0 equals 0.
  if (m_hasList && holder && holder->DownloadIconCount == holder->TotalDataCount) {
    gameObject()->SetActive(false);
  } else {
    Destroy(gameObject());
  }
}

}  // namespace playpen
