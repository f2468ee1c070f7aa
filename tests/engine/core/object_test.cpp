/*
 * Covers object lifetime, delegates, promises and worker jobs, where the result depends on the
 * order of events. The tests drive that order themselves: they drop a last reference, restart the
 * run, settle a promise or step frames until a job is done.
 */
#include "engine/core/job.h"
#include "engine/core/promise.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using testing::ElementsAre;

class Node : public Object {
 public:
  Ref<Node> next;
};

using Objects = test::EngineTest;

TEST_F(Objects, AnObjectLivesWhileReferencedAndACycleEndsWithTheRun) {
  auto node = New<Node>();
  const WeakRef<Node> watched = node;
  node->next = New<Node>();
  node = nullptr;
  EXPECT_TRUE(watched.expired());
  EXPECT_EQ(CountLiveObjects(ClassOf<Node>()), 0u);

  node = New<Node>();
  node->next = node;
  // The node now holds itself, so counting references would never free it. Ending the run does,
  // and it clears the local reference too.
  Restart();
  EXPECT_FALSE(node);
  EXPECT_THROW(node->next = nullptr, MissingObject);
}

using Delegates = test::EngineTest;

TEST_F(Delegates, TheLastAnswerCountsAndASubscriberEndsWithItsOwner) {
  Delegate<bool(int)> isEven;
  EXPECT_FALSE(isEven(2));
  const Subscription first = isEven.Add([](int n) { return n % 2 == 0; });
  auto owner = New<Node>();
  isEven.Add(owner, [](int) { return false; });
  // Both subscribers answer for 2, true and then false, and the one added last decides.
  EXPECT_FALSE(isEven(2));

  // The second subscriber is tied to owner and goes with it, which leaves the first to answer.
  owner = nullptr;
  EXPECT_TRUE(isEven(2));
  isEven.Remove(first);
  EXPECT_FALSE(isEven);
}

TEST_F(Delegates, ASubscriberMayChangeOrDestroyTheDelegateThatIsCallingIt) {
  auto event = std::make_unique<Action>();
  std::string calls;
  event->Add([&] {
    event->Add([&] { calls += "late "; });
    // This destroys the delegate in the middle of its own call. The subscriber added before the
    // call still runs, while the one added during it does not.
    event.reset();
    calls += "first ";
  });
  event->Add([&] { calls += "second"; });
  (*event)();
  EXPECT_EQ(calls, "first second");
}

using Promises = test::EngineTest;

TEST_F(Promises, AllGathersValuesInOrderOrRejectsWithTheFirstError) {
  const auto slow = Promise<int>::Pending();
  const auto both = Promise<int>::All({slow, Promise<int>::Resolved(2)});
  EXPECT_FALSE(both->isDone());
  slow.Resolve(1);
  // A promise settles once, so the 9 is ignored.
  slow.Resolve(9);
  EXPECT_THAT(both.value(), ElementsAre(1, 2));

  // One rejection settles the whole, even though the other promise stays pending.
  EXPECT_EQ(Promise<int>::All({Promise<int>::Pending(), Promise<int>::Rejected("lost")}).error(), "lost");
  EXPECT_TRUE(Promise<int>::All({}).isResolved());
}

TEST_F(Promises, AnErrorInACallbackIsLoggedAndPassedDownTheChain) {
  std::vector<std::string> seen;
  // Then hands its value on to the next step. The throw rejects the rest of the chain, so the step
  // after it is passed over.
  Promise<int>::Resolved(7)
      .Map<std::string>([](int n) { return std::to_string(n); })
      .Then([&](std::string text) { seen.push_back(text); })
      .Then([](std::string) { throw Error("broken"); })
      .Then([&](std::string) { seen.push_back("skipped"); })
      .Catch([&](const std::string& error) { seen.push_back(error); });
  EXPECT_THAT(seen, ElementsAre("7", "broken"));
  EXPECT_TRUE(log.Has("broken"));
}

using ThreadedJobs = test::EngineTest;

TEST_F(ThreadedJobs, LinesAndErrorsOfAWorkerReachTheMainThread) {
  const auto job = New<Job>([] {
    Log::Warning("from {}", "afar");
    throw Error("gave up");
  });
  while (!job->isDone()) Step();
  Step();
  EXPECT_EQ(job->error(), "gave up");
  EXPECT_TRUE(log.Has(LogType::Warning, "from afar"));

  Log::SetEnabled(false);
  Log::Error("unheard");
  EXPECT_FALSE(log.Has("unheard"));
}

}  // namespace
}  // namespace engine
