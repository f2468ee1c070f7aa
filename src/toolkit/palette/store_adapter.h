#pragma once

#include "toolkit/palette/item_template.h"
#include "toolkit/palette/script_queries.h"

namespace playpen {

/// Decides whether an item is free or still to be paid for, keeps its price tag, and buys it. The balance and
/// the record of what is paid are the scripts'.
class StoreAdapter : public Cs2LuaMessage {
 public:
  enum class LockType { GetFree = 1, Gold = 3, None = 4 };
  using EventGet = engine::Delegate<void(engine::Ref<StoreAdapter>)>;

  EventGet OnGet;  ///< After a purchase.
  std::string m_Key;
  bool m_startRefresh = true;
  std::string m_goldPriceGameObjectName = "Price";  ///< A descendant, with the label "Num" below it.
  engine::Ref<engine::GameObject> m_goldPriceTag;
  LockType m_lockType = LockType::None;
  engine::Ref<engine::GameObject> m_mainObject;  ///< Shows the item's picture.
  /// While there is none, a refresh asks the scripts for it.
  engine::Ref<ScrollItemTemplateData> m_template;

  /// Works out the lock type, and shows the price tag or destroys it.
  void RefershLock();

  bool IsUnlock() const { return !IsGoldLock(); }
  bool IsGoldLock() const { return m_lockType == LockType::Gold && !m_goldBuy; }
  bool IsGoldBuy() const { return m_goldBuy; }
  int GoldCost() const { return m_goldCost; }

  // These ask the scripts afresh.
  bool IsTemplateGoldLock();
  bool GetGoldBuy() { return SuperIsGameCost(m_Key); }
  bool CanGoldBuy() { return SuperCanGameCost(m_Key); }
  /// Asks the scripts to take the coins; nothing changes when they refuse.
  void GoldBuy();

  static void Describe(engine::ClassBuilder<StoreAdapter>& type);

 protected:
  virtual void SuperAwake() {}
  virtual void SuperStart();

 private:
  void Awake() override { SuperAwake(); }
  void Start() override { SuperStart(); }
  /// False when the template names no price, so the last lock type stays.
  bool DecideLockType();
  void ShowPrice();

  bool m_goldBuy = false;
  int m_goldCost = 0;
};

}  // namespace playpen
