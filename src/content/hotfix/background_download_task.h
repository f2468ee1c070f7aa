#pragma once

#include "foundation/vocabulary.h"

namespace playpen {

enum class TaskState { ToBeDownloaded, ToBeUncompressed, ToBeCopied, ToBeExecuted, Finished };

/// One hot fix, on its way from the server to the bundle folder.
class BackgroundDownloadTask : public engine::Record {
 public:
  std::string url;  ///< Of the archive's folder, which is what tells hot fixes apart.
  std::string md5;  ///< Of the archive as it was downloaded.
  std::string luaCmd;
  std::string fileName;
  std::string downloadedTime;
  std::string deployedTime;
  bool isErrorExist = false;  ///< A step after the download has failed in this run.

  TaskState state() const { return m_state; }
  /// Logs the change.
  void SetState(TaskState state);

  static void Describe(ClassBuilder<BackgroundDownloadTask>& type);

 private:
  TaskState m_state = TaskState::ToBeDownloaded;
};

/// The contents of "task_info.json".
class BGDTasks : public engine::Record {
 public:
  std::vector<Ref<BackgroundDownloadTask>> tasks;  ///< In the order in which they were added.

  static void Describe(ClassBuilder<BGDTasks>& type);
};

}  // namespace playpen
