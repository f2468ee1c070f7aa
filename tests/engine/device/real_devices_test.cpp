/*
 * Runs the separate device_probe program, once in a real window on a virtual display and once with
 * a Java machine, and judges it by its output and exit code. In the window test AwaitLine stands
 * between the steps, so that the next input follows the probe's answer to the last.
 */
#include <gmock/gmock.h>

#include <csignal>

#include "support/folders.h"
#include "support/program.h"
#include "support/virtual_display.h"

namespace engine {
namespace {

using testing::EndsWith;
using testing::HasSubstr;

const std::string& ProbePath() {
  static const std::string path = test::BuildPath("tests/device_probe");
  return path;
}

TEST(RealWindow, DeliversClicksKeysAndItsSize) {
  test::VirtualDisplay display;
  test::Program probe({ProbePath(), "window"}, display.environment());
  probe.AwaitLine("ready");
  const auto send = [&](const std::string& commands) {
    // The search leaves the window on xdotool's stack, where the commands after it call it %1.
    const auto result = test::RunProgram({"sh", "-c", "xdotool search --sync --name '^probe$' " + commands},
                                         display.environment());
    EXPECT_EQ(result.exitCode, 0) << result.output;
  };

  send("mousemove --window %1 30 10 click 3 mousedown 1");
  // xdotool counts y from the top and the probe from the bottom: 300 - 1 - 10 = 289. After the
  // resize below it is 200 - 1 - 50 = 149.
  EXPECT_THAT(probe.AwaitLine("down"), EndsWith("down 0 at 30,289 of 400x300"));
  send("mousemove --window %1 399 299 mouseup 1");
  EXPECT_THAT(probe.AwaitLine("up"), EndsWith("up 0 at 399,0 of 400x300"));

  send("windowsize --sync %1 500 200 mousemove --window %1 450 50 click 1");
  EXPECT_THAT(probe.AwaitLine("down"), EndsWith("down 0 at 450,149 of 500x200"));

  // The keys are sent to whichever window has the focus, so it is set first.
  send("windowfocus --sync %1");
  ASSERT_EQ(test::RunProgram({"xdotool", "key", "a", "BackSpace"}, display.environment()).exitCode, 0);
  EXPECT_THAT(probe.AwaitLine("typed"), EndsWith("typed 97"));
  EXPECT_THAT(probe.AwaitLine("typed"), EndsWith("typed 8"));

  // The probe must catch the signal and leave with code 0 instead of being killed by it.
  probe.Signal(SIGTERM);
  const auto result = probe.Wait();
  EXPECT_EQ(result.exitCode, 0) << result.output;
}

TEST(RealJavaThreaded, TakesTheThreeKindsOfCallAndSendsAMessageBack) {
  const test::TemporaryFolder classes;
  const std::string sources = test::SourcePath("tests/engine/device/java/");
  const auto compiled =
      test::RunProgram({"javac", "--release", "11", "-d", classes.path(), sources + "playpen/Messages.java",
                        sources + "qv/utils/KXLibraryAndroidOrrin.java"});
  ASSERT_EQ(compiled.exitCode, 0) << compiled.output;

  // The Java machine handles memory faults itself, and never frees what it takes at its start.
  const auto result = test::RunProgram({ProbePath(), "java", classes.path()},
                                       {{"ASAN_OPTIONS", "detect_leaks=0:handle_segv=0"}});
  EXPECT_EQ(result.exitCode, 0) << result.output;
  // Java holds the emoji as two UTF-16 units, so it shows whether text is converted properly both
  // ways. Exceptions from Java are expected as printed text.
  for (const char* expected : {"before: null", "after: 4:中😀:2", "IllegalStateException: broken",
                               "NoClassDefFoundError: com/kesto/jni/ChannelUtils", "callback: 42 😀"}) {
    EXPECT_THAT(result.output, HasSubstr(expected));
  }
}

}  // namespace
}  // namespace engine
