/*
 * Passes work to a runner component on an object that the constructor creates. Lists of actions
 * become routines that the runner starts, while single actions go into its queues and wait for its
 * update. The manager keeps no work itself, so destroying the runner ends it all.
 */
#include "foundation/coroutine_manager.h"

namespace playpen {
namespace {

// The list is moved into shared ownership because the routine goes on reading it long after the
// call that started it has returned.
CoroutineRunner::ActionList Share(std::vector<Action> actions) {
  return std::make_shared<std::vector<Action>>(std::move(actions));
}

}  // namespace

CoroutineManager::CoroutineManager()
    : m_Hoster(GameObject::Create("CoroutineRunner")->AddComponent<CoroutineRunner>()) {
  engine::KeepAcrossScenes(m_Hoster);
}

void CoroutineManager::DoAction(std::vector<Action> actions) {
  DoAction(CoroutineRunner::ActionOneByOne(Share(std::move(actions))));
}

void CoroutineManager::DoAction(const Routine& routine) {
  m_Hoster->StartRoutine(routine);
}

void CoroutineManager::DoActionWithDelay(std::vector<Action> actions, float delay) {
  // With three actions and a delay of 2, they run after about 0, 2 and 4 seconds, in scaled time.
  DoAction(CoroutineRunner::ActionOneByOneWithDelay(Share(std::move(actions)), delay));
}

void CoroutineManager::QueueAction(const std::string& taskName, Action action) {
  m_Hoster->AddActionToQueue(taskName, std::move(action));
}

void CoroutineManager::ImmediateAction(Action action) {
  m_Hoster->AddActionToImmediate(std::move(action));
}

void CoroutineManager::ClearQueue(const std::string& taskName) {
  m_Hoster->ClearQueue(taskName);
}

void CoroutineManager::Dispose() {
  Destroy(m_Hoster);
}

// DoAction is overloaded, so its bare address would be ambiguous; the two lambdas choose an
// overload by their parameter.
void CoroutineManager::Describe(ClassBuilder<CoroutineManager>& type) {
  type.Constructor<>()
      .StaticProperty("Instance", &CoroutineManager::Instance)
      .Constant("MaxRunningCoroutinesCount", MaxRunningCoroutinesCount)
      .Method("DoAction",
              [](CoroutineManager& self, std::vector<Action> actions) { self.DoAction(std::move(actions)); })
      .Method("DoAction", [](CoroutineManager& self, Routine routine) { self.DoAction(routine); })
      .Method("DoActionWithDelay", &CoroutineManager::DoActionWithDelay)
      .Method("QueueAction", &CoroutineManager::QueueAction)
      .Method("ImmediateAction", &CoroutineManager::ImmediateAction)
      .Method("ClearQueue", &CoroutineManager::ClearQueue)
      .Method("Dispose", &CoroutineManager::Dispose);
}

}  // namespace playpen
