#pragma once

#include "engine/io/files.h"
#include "support/app_test.h"
#include "support/real_time.h"
#include "support/sample_bytes.h"
#include "support/test_server.h"

namespace test {

/// A run with a server. Failed downloads log several errors each, so here it is their codes that are checked.
class DownloadTest : public AppTest {
 protected:
  void TearDown() override {
    EngineTest::TearDown();
    for (const char* line : {"download failed!", "OnFailed: ", "==>ERROR_CODE:", "FAILED"}) log.Count(line);
  }

  TestServer server;
};

}  // namespace test
