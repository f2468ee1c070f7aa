/*
 * Tells a mini-game's script of collisions and triggers through components that are added only for
 * the message groups its instance has a function for. `AddContactForwarders` reads the instance
 * through `GetTable`, so the behaviour must have stored it by then.
 */
#include "luahost/contact_forwarders.h"

#include <algorithm>

namespace playpen {
namespace {

template <class... Forwarder>
struct ForwarderList {
  static void AddNeeded(LuaBehaviour& behaviour) { (AddIfNeeded<Forwarder>(behaviour), ...); }
  static void RegisterAll() { Register<Forwarder...>(); }

  template <class One>
  static void AddIfNeeded(LuaBehaviour& behaviour) {
    const auto isDefined = [&](const char* message) { return behaviour.GetTable()->Has(message); };
    // One function is enough to add the component of its whole group: a script with just
    // "OnTriggerExit" gets `LuaTriggerBehaviour`.
    if (std::ranges::any_of(One::kMessages, isDefined))
      behaviour.gameObject()->AddComponent<One>()->Setup(&behaviour);
  }
};

using Forwarders =
    ForwarderList<LuaTriggerBehaviour2D, LuaTriggerBehaviour, LuaCollisionBehaviour2D, LuaCollisionBehaviour,
                  LuaCollisionStayBehaviour, LuaCollisionStayBehaviour2D>;

}  // namespace

void LuaBehaviourMessageBase::Setup(const Ref<LuaBehaviour>& luaBehaviour) {
  std::vector<Function> functions;
  // Keeps the order of `messages`, as `Forward` finds a function by that index.
  for (const char* message : messages())
    functions.push_back(luaBehaviour->GetTable()->Get<Function>(message));
  m_functions = std::move(functions);
  mLuaBehaviour = luaBehaviour;
}

void LuaBehaviourMessageBase::Forward(std::size_t message, const Ref<Object>& contact) const {
  if (mLuaBehaviour) m_functions[message](mLuaBehaviour->GetTable(), contact);
}

void AddContactForwarders(LuaBehaviour& behaviour) {
  Forwarders::AddNeeded(behaviour);
}

void RegisterContactForwarders() {
  Forwarders::RegisterAll();
}

}  // namespace playpen
