#pragma once

#include <functional>

#include "foundation/vocabulary.h"

namespace playpen {

/// While a scene holds one, any thread can have an action run on the main thread.
class Dispatcher : public Component {
 public:
  // As those of `MainThreadQueue`. Without a dispatcher they log an error and run nothing.
  static void InvokeAsync(std::function<void()> action);
  static void Invoke(std::function<void()> action);

 private:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  bool m_isTheInstance = false;
};

}  // namespace playpen
