/*
 * Publishes the script questions as events and converts the scripts' texts to typed values. The
 * target's type selects the String2Type overload; the numeric ones pass their parse result through
 * Required, which throws if there is none.
 */
#include "toolkit/palette/script_queries.h"

#include "engine/core/text.h"

namespace playpen {

using namespace engine;

void Cs2LuaMessage::Describe(ClassBuilder<Cs2LuaMessage>& type) {
  type.Event("OnGetScrollItemTemplate", &Cs2LuaMessage::OnGetScrollItemTemplate)
      .Event("OnGetResourcePath", &Cs2LuaMessage::OnGetResourcePath)
      .Event("OnCanGameCost", &Cs2LuaMessage::OnCanGameCost)
      .Event("OnGameCost", &Cs2LuaMessage::OnGameCost)
      .Event("OnIsGameCost", &Cs2LuaMessage::OnIsGameCost)
      .Method("SuperGetResourcePath", &Cs2LuaMessage::SuperGetResourcePath);
}

namespace Lua2CsAgreement {
namespace {

template <class Number>
Number Required(std::optional<Number> number, std::string_view from, std::string_view kind) {
  // Throws before the caller's assignment, which is why a failed conversion leaves the target
  // untouched.
  if (!number) throw Error(fmt::format("\"{}\" is not {}", from, kind));
  return *number;
}

}  // namespace

void String2Type(std::string& to, std::string_view from) {
  to = from;
}

void String2Type(int& to, std::string_view from) {
  to = Required(text::ParseInt(from), from, "a whole number");
}

void String2Type(float& to, std::string_view from) {
  to = Required(text::ParseFloat(from), from, "a number");
}

void String2Type(bool& to, std::string_view from) {
  // Unlike the numbers this does not throw: "True", "1" and an empty text all give false.
  to = from == "true";
}

}  // namespace Lua2CsAgreement
}  // namespace playpen
