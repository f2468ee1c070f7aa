#pragma once

#include "foundation/vocabulary.h"

namespace playpen {

/// Marks its object as a possible member of a `GroupControl`.
class GroupControlAdapter : public Component {
 public:
  using EventBeforeDestroy = Delegate<void(Ref<GroupControlAdapter>)>;
  EventBeforeDestroy BeforeDestroy;

  virtual void SuperStar() {}
  virtual void SuperDestroy() { BeforeDestroy(this); }

  static void Describe(ClassBuilder<GroupControlAdapter>& type);

 private:
  void Start() final { SuperStar(); }
  void OnDestroy() final { SuperDestroy(); }
};

/// Releases, in one call, those draggables of a set that are being held. A member that is destroyed leaves
/// it.
class GroupControl : public Component {
 public:
  std::vector<Ref<GroupControlAdapter>> m_array;

  void ClearArray() { m_array.clear(); }
  /// Nothing for an object without a `GroupControlAdapter`.
  void AddGameObject2Array(const Ref<GameObject>& go);
  void RemoveMissing();
  /// Removes the first occurrence of `sender`.
  void BeforeDestroy(const Ref<GroupControlAdapter>& sender);
  void SetPressFalse();

  static void Describe(ClassBuilder<GroupControl>& type);

 private:
  void Start() override;
};

}  // namespace playpen
