/*
 * Steps the clip drivers in the animation phase of a frame. Awake enters a driver in the shared
 * ClipSystem, whose Step drops the dead ones and advances those that are active and enabled.
 */
#include "engine/animation/clip_driver.h"

namespace engine {
namespace {

class ClipSystem {
 public:
  ClipSystem() {
    Runtime::Current().Hook(Phase::Animation, [this] { Step(); });
  }

  void Add(ClipDriver& driver) { m_drivers.emplace_back(&driver); }

 private:
  void Step() {
    std::erase_if(m_drivers, [](const WeakRef<ClipDriver>& driver) { return !driver; });
    // Those that an event creates begin in the next frame.
    for (std::size_t i = 0, count = m_drivers.size(); i < count; ++i) {
      // The strong reference keeps the driver alive while its own events run.
      const Ref<ClipDriver> driver = m_drivers[i].Lock();
      if (!driver || !driver->isActiveAndEnabled()) continue;
      Guarded(*driver, "Advance", [&] { driver->Advance(Time::deltaTime()); });
    }
  }

  std::vector<WeakRef<ClipDriver>> m_drivers;
};

}  // namespace

void ClipDriver::Awake() {
  Slot<ClipSystem>().Add(*this);
}

void ClipDriver::Advance(float seconds) {
  // Taken first, since sampling may change or destroy things before the messages go out.
  const Ref<GameObject> object = gameObject();
  std::vector<ClipEvent> due;
  Animate(seconds, due);
  for (const ClipEvent& event : due) {
    if (object) object->SendMessage(event.function, {event.text});
  }
}

}  // namespace engine
