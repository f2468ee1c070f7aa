/*
 * Installs the fake phone first, then wires and spawns the app.
 */
#include "support/app_test.h"

#include "app/wiring.h"
#include "shell/qv_application.h"

namespace test {

void AppTest::PrepareRun() {
  m_phone = &FakePhone::Install();
  playpen::Wire();
  Spawn<playpen::QVApplication>();
}

}  // namespace test
