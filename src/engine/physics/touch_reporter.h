#pragma once

#include "engine/physics/collider_base.h"

namespace engine {

/// Two colliders that touched in a step, as `first` sees it.
struct ColliderTouch {
  Ref<ColliderBase> first;
  Ref<ColliderBase> second;
  bool isTrigger = false;
  Vector3 point;
  Vector3 normal;
  Vector3 relativeVelocity;

  ColliderTouch Reversed() const { return {second, first, isTrigger, point, -normal, -relativeVelocity}; }
};

/// Turns the touches of one step after another into enter, stay and exit messages.
class TouchReporter {
 public:
  explicit TouchReporter(bool flat) : m_flat(flat) {}

  /// Of several touches of one pair, the first counts.
  void Report(const std::vector<ColliderTouch>& touches);

 private:
  void Tell(const ColliderTouch& touch, std::string_view stage) const;
  void TellFirst(const ColliderTouch& touch, const std::string& message) const;

  bool m_flat;
  std::vector<ColliderTouch> m_previous;
};

}  // namespace engine
