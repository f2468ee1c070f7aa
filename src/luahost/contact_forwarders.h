#pragma once

#include <array>

#include "luahost/lua_behaviour.h"

// A script is told of contacts by small components beside its behaviour, one for each group of messages that
// it has a function for. A script without such functions so costs nothing in a physics step.

namespace playpen {

class LuaBehaviourMessageBase : public Component {
 public:
  /// Takes the instance's functions as they are now.
  void Setup(const Ref<LuaBehaviour>& luaBehaviour);

 protected:
  virtual std::span<const char* const> messages() const = 0;
  /// `message` counts in `messages`.
  void Forward(std::size_t message, const Ref<Object>& contact) const;

 private:
  using Function = Delegate<void(Ref<engine::LuaTable> self, Ref<Object> contact)>;

  Ref<LuaBehaviour> mLuaBehaviour;
  std::vector<Function> m_functions;
};

/// Forwards the messages in `Self::kMessages`, each to the function of the same name.
template <class Self>
class ContactForwarder : public LuaBehaviourMessageBase {
 public:
  static void Describe(ClassBuilder<Self>& type) { DescribeFrom<0>(type); }

 private:
  std::span<const char* const> messages() const override { return Self::kMessages; }

  template <std::size_t kIndex>
  static void DescribeFrom(ClassBuilder<Self>& type) {
    const auto receive = [](Self& self, Ref<Object> contact) { self.Forward(kIndex, contact); };
    type.Method(Self::kMessages[kIndex], receive, kInternal);
    if constexpr (kIndex + 1 < Self::kMessages.size()) DescribeFrom<kIndex + 1>(type);
  }
};

struct LuaTriggerBehaviour2D : ContactForwarder<LuaTriggerBehaviour2D> {
  static constexpr std::array kMessages = {"OnTriggerEnter2D", "OnTriggerStay2D", "OnTriggerExit2D"};
};

struct LuaTriggerBehaviour : ContactForwarder<LuaTriggerBehaviour> {
  static constexpr std::array kMessages = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
};

struct LuaCollisionBehaviour2D : ContactForwarder<LuaCollisionBehaviour2D> {
  static constexpr std::array kMessages = {"OnCollisionEnter2D", "OnCollisionExit2D"};
};

struct LuaCollisionBehaviour : ContactForwarder<LuaCollisionBehaviour> {
  static constexpr std::array kMessages = {"OnCollisionEnter", "OnCollisionExit"};
};

struct LuaCollisionStayBehaviour : ContactForwarder<LuaCollisionStayBehaviour> {
  static constexpr std::array kMessages = {"OnCollisionStay"};
};

struct LuaCollisionStayBehaviour2D : ContactForwarder<LuaCollisionStayBehaviour2D> {
  static constexpr std::array kMessages = {"OnCollisionStay2D"};
};

/// Adds those that the behaviour's instance has a function for.
void AddContactForwarders(LuaBehaviour& behaviour);

void RegisterContactForwarders();

}  // namespace playpen
