#pragma once

#include <map>

#include "engine/canvas/pointer_events.h"

namespace engine {

struct Touch;

/// Turns each frame's touches into the calls of pointer handlers.
class PointerDispatch {
 public:
  void Dispatch();

  const Ref<GameObject>& selected() const { return m_selected; }
  void Select(Ref<GameObject> object);

 private:
  /// A finger that is down. Its targets are fixed at the press, so whatever happens to them, it ends cleanly.
  struct Finger {
    PointerEventData event;
    Ref<GameObject> pressed;
    Ref<GameObject> dragged;
    std::vector<Ref<GameObject>> entered;  ///< Innermost first.
  };

  void Follow(const Touch& touch);
  void Press(Finger& finger);
  static void Hover(Finger& finger, const Ref<GameObject>& object);
  static void Drag(Finger& finger);
  static void Release(Finger& finger);

  std::map<int, Finger> m_fingers;
  Ref<GameObject> m_selected;
};

}  // namespace engine
