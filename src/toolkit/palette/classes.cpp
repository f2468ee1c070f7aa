/*
 * Makes the palette's classes and enumerations known by name to the engine's type registry.
 * RegisterPaletteClasses is the one entry point; it registers the classes, then one static
 * function, and then calls the two helpers for the enumerations that are nested in StoreAdapter,
 * ScrollItem and ScrollPositionControl.
 */
#include "toolkit/palette/classes.h"

#include "toolkit/palette/coin_box.h"
#include "toolkit/palette/coin_popup.h"
#include "toolkit/palette/recycling_list.h"
#include "toolkit/palette/scroll_item.h"
#include "toolkit/palette/scroll_position_control.h"

namespace playpen {

using namespace engine;

namespace {

// Names are tied to enumerators and not to their order, so the enumerators can be moved about
// without disturbing the names. A new one needs a pair here to have a name at all.
void RegisterCellEnums() {
  using Lock = StoreAdapter::LockType;
  using State = ScrollItem::State;
  using Effect = ScrollItem::TouchEffect;
  // This GetFree is a kind of lock; the one below is a state of a cell. They belong to separate
  // enumerations and may differ in value.
  RegisterEnum<Lock>({{"GetFree", Lock::GetFree}, {"Gold", Lock::Gold}, {"None", Lock::None}});
  RegisterEnum<State>({{"Normal", State::Normal},
                       {"Selected", State::Selected},
                       {"New", State::New},
                       {"LevelLimit", State::LevelLimit},
                       {"GetFree", State::GetFree},
                       {"Costed", State::Costed}});
  RegisterEnum<Effect>(
      {{"None", Effect::None},
       {"Scale", Effect::Scale},
       {"ScaleWithAlpha1", Effect::ScaleWithAlpha1},
       {"ScaleWithAlphaAndRestoreOldSelectAlpha1", Effect::ScaleWithAlphaAndRestoreOldSelectAlpha1}});
}

void RegisterControlEnums() {
  using Roll = ScrollPositionControl::StartedRollType;
  using Buttons = ScrollPositionControl::ButtonControlType;
  using Panel = ScrollPositionControl::PanelType;
  using Spring = ScrollPositionControl::SpringType;
  // The spelling LastPosOffet is part of the registered name, so data that uses it has to spell it
  // the same way.
  RegisterEnum<Roll>({{"None", Roll::None},
                      {"Normal", Roll::Normal},
                      {"LastPosOffet", Roll::LastPosOffet},
                      {"SpringMin2Max", Roll::SpringMin2Max},
                      {"SpringMax2Min", Roll::SpringMax2Min}});
  RegisterEnum<Buttons>({{"Normal", Buttons::Normal},
                         {"ActionToEnd", Buttons::ActionToEnd},
                         {"ActionDistance", Buttons::ActionDistance}});
  RegisterEnum<Panel>({{"SelfDefine", Panel::SelfDefine}, {"FullScreen", Panel::FullScreen}});
  RegisterEnum<Spring>({{"None", Spring::None}, {"WithSpringObject", Spring::WithSpringObject}});
}

// Goes under the name GameUtils, not under that of a palette class, so callers find it beside the
// other helpers of that name.
void DescribeVisibleItems(StaticBuilder& type) {
  type.Static("GetVisibleItem", &GameUtils::GetVisibleItem);
}

}  // namespace

void RegisterPaletteClasses() {
  Register<Cs2LuaMessage, StoreAdapter, ScrollItemTemplateData, ScrollItem>();
  Register<GoldCostTipPop, UI_CoinBox, ScrollPositionControl, ScrollViewSwapper>();
  RegisterStatic("GameUtils", DescribeVisibleItems);
  RegisterCellEnums();
  RegisterControlEnums();
}

}  // namespace playpen
