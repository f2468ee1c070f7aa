/*
 * Calls host functions from Lua, picking among overloads by how well the stack converts to their
 * parameters. CallBest lets Choose try the overloads through ReadArguments, runs the winner on the
 * converted values, and pushes its result followed by the out parameters. `Values` has one slot
 * per parameter in signature order, out parameters included, whereas stack indices skip the out
 * parameters; the two must be advanced separately.
 */
#include "engine/script/bridge/call.h"

#include <algorithm>
#include <limits>

#include "engine/core/text.h"
#include "engine/script/bridge/convert.h"
#include "engine/script/bridge/values.h"

namespace engine::lua {
namespace {

constexpr int kNoFit = std::numeric_limits<int>::max();
/// Leaving out an argument that may be nil fits worse than anything that is given.
constexpr int kOmittedCost = 100;

/// Converts the arguments for one overload, and answers the cost of that.
int ReadArguments(lua_State* L, int index, const Callable& overload, Values& values) {
  const int top = lua_gettop(L);
  const auto parameters = overload.signature->parameters;
  Reader reader(L);
  int omittedCost = 0;
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    const Type& type = *parameters[i].type;
    void* value = values.Add(type);
    // An out parameter gets a slot for the callee to fill but uses up no stack index.
    if (IsOut(parameters[i])) continue;

    const Any* fallback = overload.defaults.empty() ? nullptr : overload.DefaultFor(i);
    if (index > top) {
      // Without a default the parameter is read as if nil had been given, which fits if its type
      // can take an empty `Any`. The extra cost lets an overload that needs no such filling win.
      if (!fallback && type.kind != Kind::Optional) omittedCost += kOmittedCost;
      if (!(fallback ? *fallback : Any()).ConvertTo(type, value)) return kNoFit;
      continue;
    }
    // An explicit nil can stand for a default, so a script can skip one parameter and still give
    // the next.
    const bool fits = reader.Read(index, type, value) ||
                      (fallback && lua_isnil(L, index) && fallback->ConvertTo(type, value));
    if (!fits) return kNoFit;
    ++index;
  }
  // Arguments left over mean no fit: with two given and one parameter to read, `index` ends at the
  // second, which is not past `top`.
  return index > top ? reader.cost() + omittedCost : kNoFit;
}

/// Leaves the arguments of the overload that it answers in `values`. Null when none fits.
const Callable* Choose(lua_State* L, int first, std::span<const Callable> overloads, Values& values) {
  const Callable* best = nullptr;
  int bestCost = kNoFit;
  for (const Callable& overload : overloads) {
    const int cost = ReadArguments(L, first, overload, values);
    // A perfect fit ends the search. The last overload, if it is the best, also returns at once
    // because its arguments are still in `values`. On equal costs the earlier one wins: with costs
    // 100, 3 and 3 the second is chosen, and is read again after the loop.
    if (cost == 0 || (cost < bestCost && &overload == &overloads.back())) return &overload;
    values.Clear();
    if (cost < bestCost) {
      best = &overload;
      bestCost = cost;
    }
  }
  if (best) ReadArguments(L, first, *best, values);
  return best;
}

std::string ParameterList(const Callable& overload) {
  std::vector<std::string> names;
  for (std::size_t i = 0; const Parameter& parameter : overload.signature->parameters) {
    // `i` also counts the out parameters that are not listed, so that it keeps matching the
    // defaults.
    const bool hasDefault = overload.DefaultFor(i++);
    if (!IsOut(parameter))
      names.push_back(hasDefault ? "[" + parameter.type->Name() + "]" : parameter.type->Name());
  }
  return "(" + text::Join(names, ", ") + ")";
}

[[noreturn]] void ThrowNoFit(lua_State* L, int first, std::span<const Callable> overloads,
                             const Callee& callee) {
  std::vector<std::string> expected;
  for (const Callable& overload : overloads) expected.push_back(ParameterList(overload));
  std::vector<std::string> given;
  for (int index = first; index <= lua_gettop(L); ++index) given.push_back(KindName(L, index));
  // Reads like "Owner.Member expects (A) or (A, [B]), got (C)", where brackets mark a parameter
  // with a default.
  throw Error(fmt::format("{} expects {}, got ({})", callee.Name(), text::Join(expected, " or "),
                          text::Join(given, ", ")));
}

/// Makes the table or the view that was passed by reference hold what the callee left in the list.
void WriteBack(lua_State* L, int index, const Type& type, void* list) {
  if (const auto view = ToView(L, index, Kind::List)) {
    // Converted in full before it is assigned, so a failure leaves the script's view unchanged.
    Any converted = Any::Default(view->type());
    if (!Convert(type, list, view->type(), converted.data()))
      throw Error(view->Name() + " cannot hold the result");
    return view->Assign(converted.data());
  }
  if (!lua_istable(L, index)) return;
  const std::size_t size = type.list->size(list);
  // Runs to the longer of the two lengths to clear old entries: a list of 2 written to a table of
  // 4 sets slots 1 and 2 and makes 3 and 4 nil.
  for (std::size_t i = 0, end = std::max<std::size_t>(size, lua_rawlen(L, index)); i < end; ++i) {
    if (i < size) {
      Push(L, *type.element, type.list->at(list, i));
    } else {
      lua_pushnil(L);
    }
    lua_rawseti(L, index, static_cast<lua_Integer>(i + 1));
  }
}

/// Hands back what was passed by reference, and answers the number of values pushed.
int ReturnReferences(lua_State* L, int index, int top, const Signature& signature, void** arguments) {
  int pushed = 0;
  for (const Parameter& parameter : signature.parameters) {
    void* argument = *arguments++;
    if (IsOut(parameter)) {
      luaL_checkstack(L, LUA_MINSTACK, nullptr);
      Push(L, *parameter.type, argument);
      ++pushed;
      continue;
    }
    // `top` is the last argument, with the results already above it. Without this check a list
    // that was left out would be looked for among the results.
    if (parameter.byReference && index <= top) WriteBack(L, index, *parameter.type, argument);
    ++index;
  }
  return pushed;
}

}  // namespace

void RethrowFrom(const std::string& name, const std::exception& error) {
  // Whatever the type of the exception was, an `Error` leaves here; just its text is carried over.
  throw Error(fmt::format("{}: {}", name, error.what()));
}

int CallBest(lua_State* L, int first, std::span<const Callable> overloads, void* self, const Callee& callee) {
  Values values;
  const Callable* overload = Choose(L, first, overloads, values);
  if (!overload) ThrowNoFit(L, first, overloads, callee);

  const Signature& signature = *overload->signature;
  // Added after the arguments, so that the slots before it still line up with the parameters.
  void* result = signature.result ? values.Add(*signature.result) : nullptr;
  CallHost(callee, [&] { (*overload)(self, values.pointers(), result); });

  const int pushed = result ? 1 : 0;
  if (result) Push(L, *signature.result, result);
  if (std::ranges::none_of(signature.parameters, &Parameter::byReference)) return pushed;
  return pushed + ReturnReferences(L, first, lua_gettop(L) - pushed, signature, values.pointers());
}

}  // namespace engine::lua
