#pragma once

#include "engine/scene/component.h"

namespace playpen {

/// Questions that only a game's scripts can answer, each as an event. Without a subscriber the answer is
/// nothing or false; of several, the last one's counts.
class Cs2LuaMessage : public engine::Component {
 public:
  using Text = std::optional<std::string>;
  using EventGetScrollItemTemplate = engine::Delegate<Text(engine::Ref<Cs2LuaMessage>, std::string key)>;
  using EventGetResourcePath = engine::Delegate<Text(engine::Ref<Cs2LuaMessage>)>;
  using EventGameCost = engine::Delegate<bool(engine::Ref<Cs2LuaMessage>, std::string key)>;

  EventGetScrollItemTemplate OnGetScrollItemTemplate;  ///< The template text of the item with this key.
  EventGetResourcePath OnGetResourcePath;
  EventGameCost OnCanGameCost;  ///< Can the player pay the item's price in coins?
  EventGameCost OnGameCost;     ///< Pay it now; true means paid.
  EventGameCost OnIsGameCost;   ///< Has it been paid?

  virtual Text SuperGetScrollItemTemplate(const std::string& key) {
    return OnGetScrollItemTemplate(this, key);
  }
  virtual Text SuperGetResourcePath() { return OnGetResourcePath(this); }
  virtual bool SuperCanGameCost(const std::string& key) { return OnCanGameCost(this, key); }
  virtual bool SuperGameCost(const std::string& key) { return OnGameCost(this, key); }
  virtual bool SuperIsGameCost(const std::string& key) { return OnIsGameCost(this, key); }

  static void Describe(engine::ClassBuilder<Cs2LuaMessage>& type);
};

/// How scripts write values as text. A text that is no number throws, and leaves `to` as it was.
namespace Lua2CsAgreement {

void String2Type(std::string& to, std::string_view from);
void String2Type(int& to, std::string_view from);
void String2Type(float& to, std::string_view from);
/// True only for exactly "true".
void String2Type(bool& to, std::string_view from);

}  // namespace Lua2CsAgreement
}  // namespace playpen
