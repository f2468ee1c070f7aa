#include "content/hotfix/background_download_task.h"

namespace playpen {
namespace {

const char* NameOf(TaskState state) {
  static constexpr const char* kNames[] = {"ToBeDownloaded", "ToBeUncompressed", "ToBeCopied", "ToBeExecuted",
                                           "Finished"};
  return kNames[static_cast<int>(state)];
}

}  // namespace

void BackgroundDownloadTask::SetState(TaskState state) {
  Log::Info("{} -> {}", NameOf(m_state), NameOf(state));
  m_state = state;
}

void BackgroundDownloadTask::Describe(ClassBuilder<BackgroundDownloadTask>& type) {
  using Task = BackgroundDownloadTask;
  type.Field("url", &Task::url, kSaved)
      .Field("md5", &Task::md5, kSaved)
      .Field("luaCmd", &Task::luaCmd, kSaved)
      .Field("fileName", &Task::fileName, kSaved)
      .Field("downloadedTime", &Task::downloadedTime, kSaved)
      .Field("deployedTime", &Task::deployedTime, kSaved)
      .Field("_state", &Task::m_state, kSaved);
}

void BGDTasks::Describe(ClassBuilder<BGDTasks>& type) {
  type.Field("tasks", &BGDTasks::tasks, kSaved);
}

}  // namespace playpen
