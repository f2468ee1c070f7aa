/*
 * Lets scripts make promises of their own and receive a loaded object as the kind they want. The
 * promise adapters all go through Adapt, which chains onto the given promise: it checks the class
 * of the loaded value, converts it, calls the receiver, and only then resolves a new promise that
 * the caller has held since the call. A wrong kind, an empty conversion or an error earlier in the
 * chain rejects that new promise instead.
 */
#include "luahost/promise_adapters.h"

namespace playpen {
namespace {

using engine::PromiseState;
using engine::Texture2D;

/// An object of a derived class does not count.
template <class T>
Ref<T> Exactly(const Ref<Object>& object) {
  // The dynamic type is read from the object itself, so the null test has to come first.
  return object && typeid(*object) == typeid(T) ? object.As<T>() : nullptr;
}

std::string TextForm(const Ref<Object>& object) {
  return object ? fmt::format("{} ({})", object->name(), object->GetClass().name()) : "";
}

/// `convert` answers what the callback is to get of a loaded `Loaded`, or nothing to reject.
template <class Loaded, class Wanted, class Convert>
Ref<PromiseState> Adapt(PromiseState& promise, const PromiseExtensions::Receiver<Wanted>& resolve,
                        Convert convert) {
  const auto following = New<PromiseState>();
  // Captures copies, since this may run long after Adapt has returned and its reference parameters
  // are gone.
  const auto handled = promise.Then([=](const Any& value) {
    const Ref<Loaded> loaded = Exactly<Loaded>(value.object());
    const Ref<Wanted> converted = loaded ? convert(loaded) : nullptr;
    if (!converted) return following->Reject("vlaue is " + TextForm(value.object()));
    resolve(converted);
    // Passes on the loaded value, not the converted one: after ToTransform the receiver has the
    // transform, while the next Then gets the GameObject.
    following->Resolve(value);
  });
  // Attached to `handled` rather than to `promise`, so that an error thrown by the receiver
  // rejects `following` just as a failed load does.
  handled->Catch([following](const std::string& error) { following->Reject(error); });
  return following;
}

constexpr auto kUnchanged = [](const auto& loaded) { return loaded; };

}  // namespace

Ref<PromiseOrrin> PromiseOrrin::Make(const Resolver& resolver) {
  const auto promise = New<PromiseOrrin>();
  try {
    // Both delegates hold a reference to the promise, so a resolver may keep them and settle it
    // after Make has returned.
    resolver([promise](const Ref<Object>& value) { promise->Resolve(value); },
             [promise](const std::string& error) { promise->Reject(error); });
  } catch (const std::exception& error) {
    promise->Reject(error.what());
  }
  return promise;
}

void PromiseOrrin::Describe(ClassBuilder<PromiseOrrin>& type) {
  type.Constructor(&Make);
}

namespace PromiseExtensions {

Following ToTexture2D(PromiseState& promise, const Receiver<Texture2D>& resolve) {
  return Adapt<Texture2D>(promise, resolve, kUnchanged);
}

Following ToGameObject(PromiseState& promise, const Receiver<GameObject>& resolve) {
  return Adapt<GameObject>(promise, resolve, kUnchanged);
}

Following ToGameObjectInstantiate(PromiseState& promise, const Receiver<GameObject>& resolve,
                                  const Ref<Transform>& parent) {
  return Adapt<GameObject>(promise, resolve,
                           [parent](const Ref<GameObject>& loaded) { return Instantiate(loaded, parent); });
}

Following ToTransform(PromiseState& promise, const Receiver<Transform>& resolve) {
  return Adapt<GameObject>(promise, resolve,
                           [](const Ref<GameObject>& loaded) { return loaded->transform(); });
}

Following ToLuaBehaviour(PromiseState& promise, const Receiver<LuaBehaviour>& resolve) {
  // A GameObject without the component converts to nothing, so it is rejected even though its
  // class is right.
  return Adapt<GameObject>(
      promise, resolve, [](const Ref<GameObject>& loaded) { return loaded->GetComponent<LuaBehaviour>(); });
}

void Describe(ClassBuilder<PromiseState>& type) {
  type.Method("ToTexture2D", &ToTexture2D)
      .Method("ToGameObject", &ToGameObject)
      .Method("ToGameObjectInstantiate", &ToGameObjectInstantiate)
      .Method("ToTransform", &ToTransform)
      .Method("ToLuaBehaviour", &ToLuaBehaviour);
}

}  // namespace PromiseExtensions

std::vector<Ref<Texture2D>> LuaExtensions::ToTextureArray(const std::vector<Ref<Object>>& list) {
  std::vector<Ref<Texture2D>> textures;
  for (const Ref<Object>& object : list) textures.push_back(Exactly<Texture2D>(object));
  return textures;
}

void LuaExtensions::Describe(StaticBuilder& type) {
  type.Static("ToTextureArray", &ToTextureArray);
}

}  // namespace playpen
