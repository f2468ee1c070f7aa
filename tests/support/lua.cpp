/*
 * Runs Lua chunks and brings their results back as C++ values or text. Expressions are wrapped in
 * table.pack, whose table both Eval and Text read.
 */
#include "support/lua.h"

#include <fmt/core.h>

namespace test {

using namespace engine;

void Lua::Set(const std::string& name, const Any& value) {
  env->Global()->Set(name, value);
}

void Lua::Run(std::string_view chunk) {
  env->DoString(chunk);
}

std::string Lua::Text(std::string_view expressions) {
  // The loop goes up to n, which counts nils too, so "1, nil, 3" gives "1, nil, 3"; table.concat
  // alone would refuse the nil.
  constexpr std::string_view kJoin = R"(
    local values = ...
    for i = 1, values.n do values[i] = tostring(values[i]) end
    return table.concat(values, ", "))";
  return env->Compile(kJoin)->Call({Results(expressions)}).front().As<std::string>();
}

std::string Lua::ErrorOf(std::string_view chunk) {
  try {
    Run(chunk);
    return "";
  } catch (const Error& error) {
    return error.what();
  }
}

Ref<LuaTable> Lua::Results(std::string_view expressions) {
  return env->DoString(fmt::format("return table.pack({})", expressions)).front().As<Ref<LuaTable>>();
}

}  // namespace test
