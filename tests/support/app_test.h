#pragma once

#include "support/engine_test.h"
#include "support/fake_phone.h"
#include "support/touches.h"

namespace test {

/// An `EngineTest` whose every run begins as the app's does: wired, with the app object and a phone.
class AppTest : public EngineTest {
 public:
  /// The phone of this run. A restart brings a new one, with the default answers.
  FakePhone& phone() { return *m_phone; }

 protected:
  void PrepareRun() override;

 private:
  FakePhone* m_phone = nullptr;
};

}  // namespace test
