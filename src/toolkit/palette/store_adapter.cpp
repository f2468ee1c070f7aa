/*
 * Works out an item's lock type from its template and shows or destroys the price tag to match.
 * RefershLock decides first, because IsGoldLock reads the m_lockType and m_goldBuy that
 * DecideLockType leaves behind. GoldBuy sets the same m_goldBuy, so a purchase unlocks the item
 * without another refresh.
 */
#include "toolkit/palette/store_adapter.h"

#include "engine/widgets/label_widget.h"
#include "shell/utils/objects.h"

namespace playpen {

using namespace engine;

void StoreAdapter::SuperStart() {
  if (m_startRefresh) RefershLock();
}

void StoreAdapter::RefershLock() {
  // A free item that kept its lock has its tag left as it is.
  if (!DecideLockType() && m_lockType == LockType::GetFree) return;
  if (!m_goldPriceTag) {
    m_goldPriceTag = QVUtils::FindGameObjectByNameInAllChildren(gameObject(), m_goldPriceGameObjectName);
  }
  // Covers items without a lock as well as priced ones that are already paid for.
  if (!IsGoldLock()) {
    Destroy(m_goldPriceTag);
  } else if (m_goldPriceTag) {
    ShowPrice();
  }
}

bool StoreAdapter::DecideLockType() {
  if (!m_Key.empty() && !m_template) {
    // An empty answer leaves the template unset, so the lock type becomes None and the next
    // refresh asks again.
    const Text line = SuperGetScrollItemTemplate(m_Key);
    if (line && !line->empty()) m_template = New<ScrollItemTemplateData>(line);
  }
  if (m_Key.empty() || !m_template) {
    m_lockType = LockType::None;
  } else if (m_template->CanGetFree) {
    m_lockType = LockType::GetFree;
  } else {
    // The cost is replaced even when it turns out to be no price and the old lock type stays.
    // CanGetFree was tested earlier, so an item that is free and also priced counts as free.
    m_goldCost = m_template->GoldCosted;
    if (m_goldCost <= 0) return false;
    m_goldBuy = SuperIsGameCost(m_Key);
    m_lockType = LockType::Gold;
  }
  return true;
}

void StoreAdapter::ShowPrice() {
  m_goldPriceTag->SetActive(true);
  if (const auto label = QVUtils::FindComponent<LabelWidget>(m_goldPriceTag, "Num")) {
    label->SetText(std::to_string(m_goldCost));
  }
}

bool StoreAdapter::IsTemplateGoldLock() {
  // Goes by the template and the scripts' record, not by m_lockType, so it can be asked before a
  // refresh has set that.
  return !m_Key.empty() && m_template && m_template->GoldCosted > 0 && !SuperIsGameCost(m_Key);
}

void StoreAdapter::GoldBuy() {
  if (!SuperGameCost(m_Key)) return;
  Destroy(m_goldPriceTag);
  m_goldBuy = true;
  // Comes last, so that subscribers already find the item unlocked.
  OnGet(this);
}

void StoreAdapter::Describe(ClassBuilder<StoreAdapter>& type) {
  type.Event("OnGet", &StoreAdapter::OnGet)
      .Field("m_Key", &StoreAdapter::m_Key)
      .Field("m_startRefresh", &StoreAdapter::m_startRefresh)
      .Field("m_goldPriceGameObjectName", &StoreAdapter::m_goldPriceGameObjectName)
      .Field("m_goldPriceTag", &StoreAdapter::m_goldPriceTag)
      .Field("m_lockType", &StoreAdapter::m_lockType)
      .Field("m_mainObject", &StoreAdapter::m_mainObject)
      .Field("m_template", &StoreAdapter::m_template, kScript)
      .Field("TemplateData", &StoreAdapter::m_template, kScript)
      .Property("IsGoldBuy", &StoreAdapter::IsGoldBuy)
      .Property("GoldCost", &StoreAdapter::GoldCost)
      .Method("RefershLock", &StoreAdapter::RefershLock)
      .Method("IsUnlock", &StoreAdapter::IsUnlock)
      .Method("IsGoldLock", &StoreAdapter::IsGoldLock)
      .Method("IsTemplateGoldLock", &StoreAdapter::IsTemplateGoldLock)
      .Method("GetGoldBuy", &StoreAdapter::GetGoldBuy)
      .Method("CanGoldBuy", &StoreAdapter::CanGoldBuy)
      .Method("GoldBuy", &StoreAdapter::GoldBuy);
}

}  // namespace playpen
