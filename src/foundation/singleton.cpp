#include "foundation/singleton.h"

namespace playpen {
namespace {

constexpr const char* kRootName = "Boot";

}  // namespace

Ref<Component> MonoSingletonBase::FindOrCreate(State& state, const engine::Class& type) {
  if (state.applicationIsQuitting) return nullptr;
  if (const auto found = engine::FindComponentsInScenes(type); !found.empty()) {
    state.instance = found.front();
    return found.front();
  }

  const Ref<GameObject> object = GameObject::Create(type.name());
  const Ref<Component> created = object->AddComponent(type);
  state.instance = created;

  Ref<GameObject> root = GameObject::Find(kRootName);
  if (!root) root = GameObject::Create(kRootName);
  engine::KeepAcrossScenes(root);
  if (object && !object->isDoomed()) object->transform()->SetParent(root->transform());
  return created;
}

void MonoSingletonBase::Awake() {
  if (!state().instance) state().instance = this;
  if (state().instance.get() != this) DiscardDuplicate();
  if (const auto parent = transform()->parent()) engine::KeepAcrossScenes(parent->gameObject());
  Init();
}

void MonoSingletonBase::DiscardDuplicate() {
  const auto parent = transform()->parent();
  Log::Warning("Destroy unused instances of {}   Boot has/have {} child(ren)", GetClass().name(),
               parent ? parent->childCount() : 0);
  Destroy(gameObject());
}

void MonoSingletonBase::OnDestroy() {
  state().applicationIsQuitting = true;
}

void MonoSingletonBase::DestroySelf() {
  Dispose();
  state().instance = nullptr;
  Destroy(gameObject());
}

}  // namespace playpen
