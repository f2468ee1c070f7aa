/*
 * Opens the standard libraries in a new state and then replaces parts of them from C++ and from a
 * prelude in Lua. The prelude runs last, since its `dofile` captures the `loadfile` that has been
 * wrapped by then. At a `require`, its searcher calls `SearchLoaders`, which compiles what a
 * loader returns with `LoadSource`.
 */
#include "engine/script/bridge/libraries.h"

#include <limits>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/text.h"
#include "engine/script/bridge/watch.h"

namespace engine::lua {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

/// Run in every new environment. The rest of `debug` reaches metatables and upvalues, with which a script
/// could forge a box.
constexpr std::string_view kPrelude = R"(
local searchLoaders, seed = ...
local loadfile, assert = loadfile, assert
function dofile(path) return assert(loadfile(path))() end

-- Scripts are found without regard to case, and "ui.panel" and "ui/panel" name one file too: a module is the
-- file that a loader found, so that every name that finds it answers the one table, with the one state.
local loaded, lower = package.loaded, string.lower
local firstNameOf = {}
local function searchFiles(module)
  local loader, file = searchLoaders(module)
  if type(loader) ~= 'function' then return loader end
  local key = lower(file)
  local first = firstNameOf[key]
  if first ~= nil and first ~= module and loaded[first] ~= nil then
    return function() return loaded[first] end, file
  end
  firstNameOf[key] = module
  return loader, file
end
package.searchers = { package.searchers[1], searchFiles }

-- Lua's own refusal names no place; this one names the line that yielded.
local yield, running, isyieldable, error = coroutine.yield, coroutine.running, coroutine.isyieldable, error
function coroutine.yield(...)
  if select(2, running()) then error("attempt to yield from outside a coroutine", 2) end
  if not isyieldable() then error("attempt to yield across a C-call boundary", 2) end
  return yield(...)
end
package.loadlib = nil
debug = { traceback = debug.traceback, getinfo = debug.getinfo }
package.loaded.debug = debug
math.randomseed(seed)
)";

/// Stands in for `load` or `loadfile`, which is its upvalue, with the mode argument fixed to text. The
/// original runs in this function's frame, so that `debug.getinfo` never shows it to a script.
template <int kModeIndex>
int LoadTextOnly(lua_State* L) {
  // Padding stops at the mode: `load(f)` becomes f, nil, "t". An environment argument after it
  // stays absent, where a nil would be taken for the environment.
  lua_settop(L, std::max(lua_gettop(L), kModeIndex));
  lua_pushliteral(L, "t");
  lua_replace(L, kModeIndex);
  return lua_tocfunction(L, lua_upvalueindex(1))(L);
}

// The global must already hold the function to wrap, which becomes the wrapper's upvalue.
void WrapGlobal(lua_State* L, const char* name, lua_CFunction wrapper) {
  lua_getglobal(L, name);
  lua_pushcclosure(L, wrapper, 1);
  lua_setglobal(L, name);
}

int Print(lua_State* L) {
  std::string line;
  for (int index = 1, count = lua_gettop(L); index <= count; ++index) {
    if (index > 1) line += '\t';
    luaL_tolstring(L, index, nullptr);
    line += TextAt(L, -1);
    lua_pop(L, 1);
  }
  // Level 1 is the caller of `print`. Its place reads like "ui/panel:12: ", of which "ui/panel:12"
  // is kept; a caller without line information gives an empty text.
  luaL_where(L, 1);
  std::string& origin = Slot<Printing>().origin;
  origin = TextAt(L, -1).empty() ? "print" : text::Trim(TextAt(L, -1), ": ");
  Log::Info(line);
  origin.clear();
  return 0;
}

int SearchLoaders(lua_State* L) {
  const std::string module = luaL_checkstring(L, 1);
  // The loop runs over a copy of the list, so it stays valid if a loader changes the list.
  for (const LuaEnv::Loader& loader : std::vector(Machine::Of(L).loaders)) {
    // Each loader starts from the module's own name. What `name` holds afterwards names the chunk,
    // and is the file by which the prelude tells modules apart.
    std::string name = module;
    if (const auto source = loader(name)) {
      LoadSource(L, *source, name);
      PushText(L, name);
      return 2;
    }
  }
  // A text in place of a function tells `require` to go on, and becomes part of its error.
  PushText(L, "no loader has '" + module + "'");
  return 1;
}

}  // namespace

void OpenLibraries(lua_State* L) {
  luaL_openlibs(L);
  WatchCoroutines(L);
  lua_register(L, "print", Entry<Print>);
  WrapGlobal(L, "load", LoadTextOnly<3>);
  WrapGlobal(L, "loadfile", LoadTextOnly<2>);
  LoadSource(L, kPrelude, "prelude");
  lua_pushcfunction(L, Entry<SearchLoaders>);
  lua_pushinteger(L, Random::Range(0, std::numeric_limits<int>::max()));
  lua_call(L, 2, 0);
}

void LoadSource(lua_State* L, std::string_view source, std::string_view chunkName) {
  // Lua skips this mark only when it opens a file itself; in a buffer it would be a syntax error.
  if (source.starts_with(kByteOrderMark)) source.remove_prefix(kByteOrderMark.size());
  // The "@" marks a file name, so errors read "ui/panel:3:" and not `[string "..."]`.
  const std::string name = fmt::format("@{}", chunkName);
  if (luaL_loadbufferx(L, source.data(), source.size(), name.c_str(), "t") != LUA_OK) lua_error(L);
}

}  // namespace engine::lua
