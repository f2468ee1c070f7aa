/*
 * Lets a script use a delegate of the host as an event: calling the view raises it, while `Add`
 * and `Remove` take Lua functions. All three find the delegate anew through its place, and the two
 * that change it commit the place afterwards.
 */
#include "engine/script/bridge/call.h"
#include "engine/script/bridge/callback.h"
#include "engine/script/bridge/convert.h"
#include "engine/script/bridge/views.h"

namespace engine::lua {
namespace {

DelegateBase& Located(Place& event) {
  return *static_cast<DelegateBase*>(event.Locate());
}

std::size_t Count(Place& event) {
  return Located(event).Count();
}

std::unique_ptr<Handler> FunctionArgument(lua_State* L, const Place& event) {
  // `event:Add(f)` passes the view at index 1 and the function at 2. A nil or a table there
  // throws, before the delegate is touched.
  if (!lua_isfunction(L, 2)) ThrowMismatch(L, 2, event.type(), event.Name());
  return MakeCallback(L, 2, *event.type().signature);
}

int Add(lua_State* L) {
  const auto event = CheckView(L, Kind::Delegate);
  auto callback = FunctionArgument(L, *event);
  Located(*event).AddHandler(std::move(callback));
  event->Commit();
  return 0;
}

int Remove(lua_State* L) {
  const auto event = CheckView(L, Kind::Delegate);
  const auto callback = FunctionArgument(L, *event);
  Located(*event).RemoveHandler(*callback);
  event->Commit();
  return 0;
}

int Raise(lua_State* L) {
  const auto event = CheckView(L, Kind::Delegate);
  // A copy is raised: it lives in this frame until the call ends, even if a handler destroys the
  // event's owner.
  DelegateBase delegate = Located(*event);
  const Callable raise{.signature = event->type().signature,
                       .thunk = [](const Target&, void* self, void** arguments, void* result) {
                         static_cast<DelegateBase*>(self)->Raise(arguments, result);
                       }};
  return CallBest(L, 2, {&raise, 1}, &delegate, {event->Name(), ""});
}

constexpr luaL_Reg kMetamethods[] = {{"__call", Entry<Raise>}, {}};
constexpr luaL_Reg kMethods[] = {
    {"Add", Entry<Add>}, {"Remove", Entry<Remove>}, {"Clear", Entry<ClearView>}, {}};

}  // namespace

const ViewKind kEventView = {"event", kMetamethods, kMethods, nullptr, Count};

}  // namespace engine::lua
