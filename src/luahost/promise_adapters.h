#pragma once

#include "engine/render/texture.h"
#include "luahost/lua_behaviour.h"

namespace playpen {

/// A promise of an object that a script makes itself.
class PromiseOrrin : public engine::PromiseState {
 public:
  using Resolver = Delegate<void(Delegate<void(Ref<Object>)> resolve, Delegate<void(std::string)> reject)>;

  /// Runs `resolver` inside the call; its error rejects the promise.
  static Ref<PromiseOrrin> Make(const Resolver& resolver);

  static void Describe(ClassBuilder<PromiseOrrin>& type);
};

/// Hand what a promise has loaded to a callback as the kind that is wanted. The answer resolves with the
/// loaded value after that, and is rejected when that value is of another kind or the callback fails.
namespace PromiseExtensions {

using Following = Ref<engine::PromiseState>;
template <class T>
using Receiver = Delegate<void(Ref<T>)>;

Following ToTexture2D(engine::PromiseState& promise, const Receiver<engine::Texture2D>& resolve);
Following ToGameObject(engine::PromiseState& promise, const Receiver<GameObject>& resolve);
/// The callback gets a new copy under `parent`.
Following ToGameObjectInstantiate(engine::PromiseState& promise, const Receiver<GameObject>& resolve,
                                  const Ref<Transform>& parent);
Following ToTransform(engine::PromiseState& promise, const Receiver<Transform>& resolve);
Following ToLuaBehaviour(engine::PromiseState& promise, const Receiver<LuaBehaviour>& resolve);

/// Makes them methods of every promise.
void Describe(ClassBuilder<engine::PromiseState>& type);

}  // namespace PromiseExtensions

namespace LuaExtensions {

/// Nothing in the place of whatever is not exactly a 2D texture.
std::vector<Ref<engine::Texture2D>> ToTextureArray(const std::vector<Ref<Object>>& list);

void Describe(StaticBuilder& type);

}  // namespace LuaExtensions
}  // namespace playpen
