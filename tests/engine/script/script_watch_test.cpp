#include "engine/script/script_watch.h"

#include "support/engine_test.h"
#include "support/lua.h"

namespace engine {
namespace {

using testing::HasSubstr;

/// Once the watch has hooked a script, each of its looks finds a quarter of a second gone.
int looks = 0;
double QuarterOfASecondALook() {
  return ++looks * 0.25;
}

class ScriptWatching : public test::EngineTest {
 protected:
  ScriptWatching() {
    looks = 0;
    ScriptWatch::SetClock(&QuarterOfASecondALook);
    ScriptWatch::SetStopCheck([this](double heldSeconds) {
      longestHeld = std::max(longestHeld, heldSeconds);
      return stopAfter && heldSeconds >= *stopAfter;
    });
    lua.Set("looked", Delegate<bool(int)>([](int count) { return looks >= count; }));
  }

  /// The message of the error that ends the chunk "toy"; empty when it returns.
  std::string ErrorOf(std::string_view chunk) {
    try {
      lua.env->DoString(chunk, "toy");
      return "";
    } catch (const Error& error) {
      trace = error.trace();
      return error.what();
    }
  }

  test::Lua lua;
  std::string trace;  ///< Of the last error.
  std::optional<double> stopAfter;
  double longestHeld = 0;
};

TEST_F(ScriptWatching, StopsAScriptThatNeverReturnsHoweverItCatchesErrors) {
  stopAfter = 1;
  lua.Set("host", lua.env->Compile("while true do end", "looper"));
  // A call into another environment, which the host makes for this one.
  test::Lua other;
  lua.Set("other", other.env->Compile("while true do end", "other"));
  const std::pair<const char*, const char*> loops[] = {
      {"while true do end", "toy:1: the script was stopped after holding the frame for 1."},
      {"local n = 0\nwhile true do n = n + 1 end", "toy:2: the script was stopped"},
      {"while true do pcall(function() while true do end end) end", "the script was stopped"},
      {"while true do coroutine.resume(coroutine.create(function() while true do end end)) end",
       "the script was stopped"},
      {"while true do pcall(coroutine.wrap(function() while true do end end)) end", "the script was stopped"},
      {"while true do pcall(host) end", "the script was stopped"},
      {"while true do pcall(function() other:Call{} end) end", "the script was stopped"},
  };
  for (const auto& [loop, error] : loops) {
    EXPECT_THAT(ErrorOf(loop), HasSubstr(error)) << loop;
    EXPECT_EQ(lua.Eval<int>("1 + 1"), 2) << "after " << loop;
  }
  // Stopped at the first look past the limit.
  EXPECT_GE(longestHeld, 1);
  EXPECT_LT(longestHeld, 1.25);
}

TEST_F(ScriptWatching, NamesAScriptOnceWhenItHasHeldTheFrameLongAndLetsItFinish) {
  EXPECT_EQ(ErrorOf("local function wait()\n  while not looked(40) do end\nend\nwait()"), "");
  EXPECT_EQ(log.Count("A script has held the frame for 5 seconds, at toy:2"), 1);
  EXPECT_TRUE(log.Has("in local 'wait'"));
  EXPECT_GT(longestHeld, 5);

  log.Clear();
  looks = 0;
  EXPECT_EQ(ErrorOf("while not looked(10) do end"), "");
  EXPECT_EQ(log.Count("A script has held the frame"), 0);
}

// A coroutine's loop is named at its own line and with its own traceback, however its resumer goes on.
TEST_F(ScriptWatching, NamesTheLineOfALoopInsideACoroutine) {
  const char* const resumers[] = {
      "local ok, problem = coroutine.resume(coroutine.create(spin))\nwhile true do end",
      "local ok, problem = pcall(coroutine.wrap(spin))\nwhile true do end",
      "coroutine.resume(coroutine.create(function() coroutine.resume(coroutine.create(spin)) end))",
  };
  for (const char* resumer : resumers) {
    log.Clear();
    looks = 0;
    stopAfter = 6;
    lua.Run("function spin()\n  local n = 0\n  while true do n = n + 1 end\nend");
    EXPECT_THAT(ErrorOf(resumer), HasSubstr("chunk:3: the script was stopped")) << resumer;
    EXPECT_EQ(log.Count("A script has held the frame for 5 seconds, at chunk:3"), 1) << resumer;
    EXPECT_TRUE(log.Has("in function 'spin'")) << resumer;
    EXPECT_THAT(trace, HasSubstr("chunk:3: in function 'spin'")) << resumer;
  }
}

// The watchdog's thread hooks the script through a signal, which a thread sanitizer only hands over at a call
// into the C library: this script allocates.
using ScriptWatchThreaded = ScriptWatching;

TEST_F(ScriptWatchThreaded, StopsAScriptFromItsOwnThread) {
  stopAfter = 1;
  EXPECT_THAT(ErrorOf("while true do local cell = {} end"), HasSubstr("toy:1: the script was stopped"));
}

}  // namespace
}  // namespace engine
