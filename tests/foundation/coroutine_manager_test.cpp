/*
 * Runs actions through the coroutine manager and reads, frame by frame, the words that they leave
 * behind. Queued actions, immediate ones and whole routines share one host object, so the tests
 * are about their order, their delays and what survives a failure or a disposal. The last two
 * tests drive it from Lua and through a download.
 */
#include "foundation/coroutine_manager.h"

#include "engine/net/web_request.h"
#include "support/lua.h"
#include "support/real_time.h"

namespace playpen {
namespace {

class RoutineHost : public test::EngineTest {
 protected:
  Action Note(std::string word) {
    return [this, word] { notes += word + " "; };
  }

  /// What ran in one more frame.
  std::string Frame() {
    // Cleared first, so words left by actions that ran before this frame are not returned.
    notes.clear();
    Step();
    return notes;
  }

  Ref<CoroutineManager> manager = CoroutineManager::Instance();
  std::string notes;
};

TEST_F(RoutineHost, DrainsImmediateActionsAndThenTakesOneFromEachQueue) {
  manager->QueueAction("B", Note("cleared"));
  for (const char* word : {"A1", "A2", "A3"}) manager->QueueAction("A", Note(word));
  manager->ClearQueue("B");
  manager->ClearQueue("never used");
  for (const char* word : {"B1", "B2"}) manager->QueueAction("B", Note(word));
  manager->ImmediateAction([&] { manager->ImmediateAction(Note("now")); });
  // Queue D comes into being during a pass and gets its first turn in the next one.
  manager->QueueAction("C", [&] { manager->QueueAction("D", Note("D1")); });

  // B keeps its place ahead of A although it was cleared, and the nested immediate action still
  // runs before both.
  EXPECT_EQ(Frame(), "now B1 A1 ");
  EXPECT_EQ(Frame(), "B2 A2 D1 ");
  EXPECT_EQ(Frame(), "A3 ");
}

TEST_F(RoutineHost, AFailingActionEndsOnlyThatFramesPass) {
  manager->QueueAction("A", [] { throw engine::Error("burnt"); });
  manager->QueueAction("B", Note("B1"));
  // The exception ends the pass before B has its turn. The failed action is not tried again, so
  // the next frame goes on with B1.
  EXPECT_EQ(Frame(), "");
  EXPECT_TRUE(log.Has("burnt"));
  EXPECT_EQ(Frame(), "B1 ");
}

TEST_F(RoutineHost, RunsAListOneActionAFrameUntilItIsDisposed) {
  const auto actions = std::make_shared<std::vector<Action>>(1, Note("1"));
  manager->DoAction(CoroutineRunner::ActionOneByOne(actions));
  // The first action runs inside DoAction, before any frame.
  EXPECT_EQ(notes, "1 ");
  // The routine reads the shared list as it goes: one action is done, so the second entry is next
  // and the null in first place leaves no trace.
  actions->assign({nullptr, Note("2"), Note("3"), Note("4")});
  EXPECT_EQ(Frame(), "2 ");
  manager->Dispose();
  Step();
  EXPECT_EQ(Frame(), "");
  EXPECT_TRUE(GameObject::Find("CoroutineRunner"));
}

TEST_F(RoutineHost, KeepsItsDelays) {
  int repeats = 0;
  manager->DoActionWithDelay({Note("first"), Note("second")}, 1);
  manager->DoAction(
      CoroutineRunner::ActionAfterDelay<std::string>([&](std::string word) { notes += word; }, 1.5f, "late"));
  // Waits before each call, at 0.5 and 1 seconds, and ends when the action returns false. Without
  // that end there would be five calls by 2.9 seconds.
  manager->DoAction(CoroutineRunner::InfiniteDoOneAction([&] { return ++repeats < 2; }, 0.5f));
  Advance(0.9);
  EXPECT_EQ(notes, "first ");
  EXPECT_EQ(repeats, 1);
  Advance(2);
  EXPECT_EQ(notes, "first second late");
  EXPECT_EQ(repeats, 2);
}

TEST_F(RoutineHost, ServesScripts) {
  test::Lua lua;
  lua.Run(R"(
    sum = 0
    local host = CoroutineManager()
    local function add(text) return function() sum = sum + Extensions.ToFloatArray(text, ",")[2] end end
    host:DoAction({add("0,1"), add("0,10")})
    host:QueueAction("A", add("0,100")))");
  EXPECT_EQ(lua.Eval<int>("sum"), 1);
  Step();
  // One frame adds 10 from the list and 100 from the queue: 1 + 110 = 111, and the constant
  // supplies the other 5.
  EXPECT_EQ(lua.Eval<int>("sum + CoroutineManager.MaxRunningCoroutinesCount"), 116);
}

using RoutineHostThreaded = RoutineHost;

TEST_F(RoutineHostThreaded, HandsOverAFailedDownloadToo) {
  int status = 0;
  test::StepUntilDone(
      Start(CoroutineRunner::WWWLoader("file://" + folder / "missing", [&](Ref<engine::WebRequest> request) {
        // The callback runs for a missing file as well, with the status of a page not found.
        status = request->responseCode();
      })));
  EXPECT_EQ(status, 404);
}

}  // namespace
}  // namespace playpen
