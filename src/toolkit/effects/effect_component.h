#pragma once

#include "foundation/vocabulary.h"

namespace playpen {

/// A component whose subclasses replace its hooks through the `Super` members.
class EffectComponent : public Component {
 protected:
  virtual void SuperAwake() {}
  virtual void SuperStart() {}
  virtual void SuperUpdate() {}

  void Awake() override { SuperAwake(); }
  void Start() override { SuperStart(); }

 private:
  void Update() override { SuperUpdate(); }
};

}  // namespace playpen
