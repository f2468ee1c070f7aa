#pragma once

#include <set>

#include "content/hotfix/background_download_task.h"
#include "foundation/singleton.h"

namespace playpen {

/// Carries hot fixes through two runs of the app. In the first, an archive is downloaded and unpacked in the
/// background; at the next start its files are moved over the bundle folder and its Lua command is run.
/// Finished tasks stay in the list, so that no hot fix is applied twice.
class BackgroundResManager : public MonoSingleton<BackgroundResManager> {
 public:
  using LuaExecutor = Delegate<void(const std::string& command)>;

  /// With a final "/".
  static std::string BG_RES_ROOT();
  static std::string TASK_INFO_FILE();
  /// Holds the task's archive and then its unpacked files, apart from every other task's.
  static std::string TaskFolder(const BackgroundDownloadTask& task);

  /// Adds a task for the archive at `url`, unless there is one for the same folder.
  static void AddTask(const std::string& url, const std::string& infoLuaCmd);
  /// Starts the background loop, unless it is running.
  static void Run();
  static void SetLuaExecutor(LuaExecutor executor);
  /// Applies the tasks that an earlier run has unpacked. The launcher awaits it.
  static Routine CheckTaskFinished();

  const std::vector<Ref<BackgroundDownloadTask>>& tasks() const { return m_list->tasks; }
  /// Whether the background loop has work.
  bool HasTaskToRun() const;
  /// Logs a failure, and answers whether the file now holds the list.
  bool Save() const;

 private:
  using Task = Ref<BackgroundDownloadTask>;

  void Init() override;
  /// Its archive was refused in this run, and is not unpacked again before the next.
  bool IsSetAside(const BackgroundDownloadTask& task) const;
  /// A task later in the list, which is to say newer, whose files have begun to move over the bundle folder
  /// while this one's command has yet to run; null when there is none.
  Task OvertakenBy(const Task& task) const;
  Routine WorkInBackground();
  /// Runs a task's steps until it reaches `stopState` or is finished, or until a step fails.
  Routine Advance(Task task, TaskState stopState);
  Routine StepOf(const Task& task);

  Routine Download(Task task);
  Routine Unpack(Task task);
  Routine Deploy(Task task);
  Routine Execute(Task task);
  /// Ends a task that a newer one has overtaken, without laying its files or running its command.
  Routine Drop(Task task, Task newer);

  Ref<BGDTasks> m_list = New<BGDTasks>();
  LuaExecutor m_luaExecutor;
  Routine m_loop;
  std::set<std::string> m_refusedArchives;  ///< The MD5s of the archives refused in this run.
};

}  // namespace playpen
