#include "content/hotfix/background_res_manager.h"

#include <algorithm>

#include "content/download/content_download.h"
#include "content/download/web_request_download.h"
#include "content/packs/main_app_check.h"
#include "content/packs/name_rules.h"
#include "content/packs/pack_names.h"
#include "engine/core/job.h"
#include "engine/io/application.h"
#include "engine/io/digest.h"
#include "engine/io/files.h"
#include "engine/io/zip.h"
#include "foundation/constants.h"
#include "foundation/crypt_utils.h"
#include "foundation/extensions.h"
#include "foundation/simple_json.h"
#include "foundation/zip_helper.h"

namespace playpen {
namespace {

namespace io = engine::io;
using engine::Job;

constexpr char kTaskFile[] = "task_info.json";
/// Holds only whole archives' files, which the next start deploys.
constexpr char kUnpackedFolder[] = "unzipped";
/// Holds the files of the archive that is being unpacked.
constexpr char kStagingFolder[] = "unzipping";
/// An archive that would lay a file over what the app keeps beside the packs is refused whole, as a damaged
/// one is: left half out, a fix could leave bundles and manifests that do not belong together.
constexpr io::ZipLimits kArchiveLimits{.entries = ZipHelper::MAX_ENTRIES,
                                       .bytes = ZipHelper::MAX_UNPACKED_BYTES,
                                       .entryFault = HotFixEntryFault};

std::string BundleFolder() {
  return engine::Application::persistentDataPath() + "/AssetBundle/";
}

std::string InRoot(const std::string& name) {
  return io::ConfinedPath(BackgroundResManager::BG_RES_ROOT(), name);
}

std::string InFolderOf(const BackgroundDownloadTask& task, const std::string& name) {
  return io::ConfinedPath(BackgroundResManager::TaskFolder(task), name);
}

std::string Now() {
  return Extensions::GetKestoDateString(engine::Calendar::Now());
}

bool IsArchiveName(const std::string& name) {
  const bool isTaken = name == kTaskFile || name == kUnpackedFolder || name == kStagingFolder || name == ".";
  return io::IsConfined(name) && !isTaken;
}

bool IsUsable(const Ref<BackgroundDownloadTask>& task) {
  return task && IsArchiveName(task->fileName) && task->state() >= TaskState::ToBeDownloaded &&
         task->state() <= TaskState::Finished;
}

/// Makes `unpacked` hold the archive's files: all of them, or nothing when the archive is at fault. Answers
/// whether it was the archive's fault.
void UnpackWhole(const std::string& archive, const std::string& staging, const std::string& unpacked,
                 bool& isRefused) {
  io::RemoveFolder(staging);
  try {
    io::Unzip(archive, staging, kArchiveLimits);
  } catch (const std::exception& error) {
    isRefused =
        dynamic_cast<const io::ZipError*>(&error) || dynamic_cast<const std::invalid_argument*>(&error);
    io::RemoveFolder(staging);
    throw;
  }
  io::RemoveFolder(unpacked);
  io::Move(staging, unpacked);
}

/// Earlier versions kept every archive in the hot fixes' folder itself, under its own name, and unpacked them
/// all into one folder there. Each task takes what is its own: an archive of a name that two share goes to
/// the one whose digest it has, and the one unpacked folder, which then deployed with the first task waiting
/// for it, goes to that task. A partial download cannot be told apart, so it is dropped.
void AdoptEarlierFiles(const std::vector<Ref<BackgroundDownloadTask>>& tasks) {
  const auto adopt = [](const std::string& from, const std::string& to) {
    io::CreateFolders(io::ParentFolder(to));
    io::Move(from, to);
  };
  const auto waiting = std::find_if(tasks.begin(), tasks.end(),
                                    [](const auto& task) { return task->state() == TaskState::ToBeCopied; });
  if (io::FolderExists(InRoot(kUnpackedFolder)) && waiting != tasks.end() &&
      !io::FolderExists(InFolderOf(**waiting, kUnpackedFolder))) {
    adopt(InRoot(kUnpackedFolder), InFolderOf(**waiting, kUnpackedFolder));
  }
  for (const char* folder : {kUnpackedFolder, kStagingFolder}) io::RemoveFolder(InRoot(folder));
  for (const auto& task : tasks) {
    const std::string archive = InRoot(task->fileName);
    if (task->state() == TaskState::ToBeUncompressed && io::FileExists(archive) &&
        !io::FileExists(InFolderOf(*task, task->fileName)) && CryptUtils::Md5FromFile(archive) == task->md5) {
      adopt(archive, InFolderOf(*task, task->fileName));
    }
  }
  for (const auto& task : tasks) {
    io::RemoveFile(InRoot(task->fileName));
    io::RemoveFile(InRoot(task->fileName + ContentDownload::TEMP_EXTENSION_NAME));
  }
}

/// Moves every file below `unpacked` to the same place below `bundles`, over what is there. The emptied
/// folders stay: until the list records the deployment, they tell the next start that the files are unpacked,
/// and some or all of them already moved.
void MoveFilesOver(const std::string& unpacked, const std::string& bundles) {
  for (const std::string& name : io::ListFilesBelow(unpacked)) {
    io::Move(io::JoinPath(unpacked, name), io::JoinPath(bundles, name));
  }
}

/// A start that ended between recording a deployment and removing the emptied folder leaves the folder.
void DropDeployedFolders(const std::vector<Ref<BackgroundDownloadTask>>& tasks) {
  for (const auto& task : tasks) {
    if (task->state() > TaskState::ToBeCopied) io::RemoveFolder(BackgroundResManager::TaskFolder(*task));
  }
}

/// The move records its time before the first file goes, so that it shows from then on, across restarts too.
bool HasBegunToDeploy(const BackgroundDownloadTask& task) {
  return task.state() > TaskState::ToBeCopied || !task.deployedTime.empty();
}

/// Logs the error of a finished job, if it had one.
bool HasFailed(const Job& job) {
  if (!job.error().empty()) Log::Error(job.error());
  return !job.error().empty();
}

}  // namespace

std::string BackgroundResManager::BG_RES_ROOT() {
  return BundleFolder() + Common::HOTFIX_FOLDER_NAME + "/";
}

std::string BackgroundResManager::TASK_INFO_FILE() {
  return BG_RES_ROOT() + kTaskFile;
}

std::string BackgroundResManager::TaskFolder(const BackgroundDownloadTask& task) {
  return BG_RES_ROOT() + engine::io::Md5(task.url) + "/";
}

void BackgroundResManager::Init() {
  if (const auto stored = SimpleJsonReader::ReadFromFile<BGDTasks>(TASK_INFO_FILE())) m_list = stored;
  std::erase_if(m_list->tasks, std::not_fn(IsUsable));
  engine::Guarded("taking over the files of earlier hot fixes", [&] { AdoptEarlierFiles(m_list->tasks); });
  engine::Guarded("removing the folders of deployed hot fixes", [&] { DropDeployedFolders(m_list->tasks); });
}

void BackgroundResManager::AddTask(const std::string& url, const std::string& infoLuaCmd) {
  const auto task = New<BackgroundDownloadTask>();
  task->fileName = io::FileName(url);
  task->url = url.substr(0, url.size() - task->fileName.size());
  task->luaCmd = infoLuaCmd;
  if (!IsUsable(task)) return;

  auto& tasks = Instance()->m_list->tasks;
  const auto isSameFolder = [&](const Task& known) { return known->url == task->url; };
  if (std::none_of(tasks.begin(), tasks.end(), isSameFolder)) tasks.push_back(task);
}

void BackgroundResManager::Run() {
  const auto manager = Instance();
  if (!manager->m_loop.isRunning()) manager->m_loop = manager->StartRoutine(manager->WorkInBackground());
}

void BackgroundResManager::SetLuaExecutor(LuaExecutor executor) {
  Instance()->m_luaExecutor = std::move(executor);
}

Routine BackgroundResManager::CheckTaskFinished() {
  const auto manager = Instance();
  // A copy: a command may load a summary, which adds a task.
  const std::vector<Task> tasks = manager->tasks();
  for (const Task& task : tasks) {
    if (task->state() != TaskState::ToBeCopied || task->isErrorExist) continue;
    const Routine steps = manager->Advance(task, TaskState::Finished);
    co_await steps;
  }
  co_await NextFrame();
}

bool BackgroundResManager::HasTaskToRun() const {
  return std::any_of(tasks().begin(), tasks().end(), [this](const Task& task) {
    return task->state() != TaskState::ToBeCopied && task->state() != TaskState::Finished &&
           !IsSetAside(*task);
  });
}

bool BackgroundResManager::IsSetAside(const BackgroundDownloadTask& task) const {
  return task.state() == TaskState::ToBeUncompressed && m_refusedArchives.contains(task.md5);
}

auto BackgroundResManager::OvertakenBy(const Task& task) const -> Task {
  if (task->state() == TaskState::Finished) return nullptr;
  const auto at = std::find(tasks().begin(), tasks().end(), task);
  if (at == tasks().end()) return nullptr;
  const auto newer =
      std::find_if(std::next(at), tasks().end(), [](const Task& later) { return HasBegunToDeploy(*later); });
  return newer == tasks().end() ? nullptr : *newer;
}

bool BackgroundResManager::Save() const {
  return SimpleJsonWriter::WriteToFile(*m_list, TASK_INFO_FILE());
}

Routine BackgroundResManager::WorkInBackground() {
  while (HasTaskToRun()) {
    for (size_t i = 0; i < tasks().size(); ++i) {
      const Routine steps = Advance(tasks()[i], TaskState::ToBeCopied);
      co_await steps;
    }
    co_await G::FiveSeconds;
  }
}

Routine BackgroundResManager::Advance(Task task, TaskState stopState) {
  while (task->state() != stopState && task->state() != TaskState::Finished) {
    const TaskState before = task->state();
    const Routine step = StepOf(task);
    co_await step;
    Save();
    if (task->state() <= before) break;
  }
}

Routine BackgroundResManager::StepOf(const Task& task) {
  // Each fix is for a version of the content, and the summary points at them in order. One held back by a
  // failed download, a refused archive or a failing command would lay an older version over the newer one,
  // whose task, finished, would never put it back.
  if (const Task newer = OvertakenBy(task)) return Drop(task, newer);
  switch (task->state()) {
    case TaskState::ToBeDownloaded:
      return Download(task);
    case TaskState::ToBeUncompressed:
      return Unpack(task);
    case TaskState::ToBeCopied:
      return Deploy(task);
    default:
      return Execute(task);
  }
}

Routine BackgroundResManager::Download(Task task) {
  const auto download = New<WebRequestDownload>(task->url);
  const auto md5 = std::make_shared<std::string>();
  download->installer = [md5, archive = InFolderOf(*task, task->fileName)](const std::string& file,
                                                                           const engine::StopSignal&) {
    *md5 = CryptUtils::Md5FromFile(file);
    io::Move(file, archive);
  };
  download->sizeLimit = G::ARCHIVE_SIZE_LIMIT;
  download->Start(TaskFolder(*task), task->fileName, 0, {}, {}, G::SPEED_LIMITATION);
  co_await download;
  if (download->errorCode() != ErrorCodeEnum::None) co_return;
  task->md5 = *md5;
  task->downloadedTime = Now();
  task->SetState(TaskState::ToBeUncompressed);
}

Routine BackgroundResManager::Unpack(Task task) {
  if (IsSetAside(*task)) co_return;
  const std::string archive = InFolderOf(*task, task->fileName);
  const auto isRefused = std::make_shared<bool>(false);
  const auto unpacking = New<Job>(
      [=, staging = InFolderOf(*task, kStagingFolder), unpacked = InFolderOf(*task, kUnpackedFolder)] {
        UnpackWhole(archive, staging, unpacked, *isRefused);
      });
  co_await unpacking;
  if (unpacking->error().empty()) {
    task->SetState(TaskState::ToBeCopied);
    co_return;
  }
  Log::Error("The hot fix {}{} is not unpacked: {}", task->url, task->fileName, unpacking->error());

  // The recorded MD5 cannot show damage that happened on the way here. So a faulty archive is fetched again,
  // but only once in a run, in case the server's copy is the faulty one. The same archive is not unpacked
  // again in this run: a small one may take long to find at fault.
  const bool mayRefetch = !std::exchange(task->isErrorExist, true);
  const auto isUnchanged = std::make_shared<bool>(false);
  const auto check = New<Job>([=, md5 = task->md5, refused = *isRefused] {
    if (!io::FileExists(archive)) return;
    *isUnchanged = CryptUtils::Md5FromFile(archive) == md5;
    if (!*isUnchanged || (refused && mayRefetch)) io::RemoveFile(archive);
  });
  co_await check;
  if (*isRefused && *isUnchanged) m_refusedArchives.insert(task->md5);
  if (!HasFailed(*check) && !io::FileExists(archive)) task->SetState(TaskState::ToBeDownloaded);
}

Routine BackgroundResManager::Deploy(Task task) {
  const std::string unpacked = InFolderOf(*task, kUnpackedFolder);
  const bool isUnpacked = io::FolderExists(unpacked);
  if (isUnpacked) {
    // Recorded before the first file moves: the older fixes that wait behind this one are then overtaken,
    // even if the move breaks off and they are ready before it is finished.
    task->deployedTime = Now();
    Save();
  }
  const auto moving = New<Job>([=, archive = InFolderOf(*task, task->fileName), bundles = BundleFolder(),
                                record = MainAppCheck::HotFixRecordPath()] {
    io::RemoveFile(archive);
    if (!isUnpacked) return;
    // Before the first file moves, so that a move cut off and finished at the next start is taken as whole.
    MainAppCheck::NoteHotFixed(unpacked, record);
    MoveFilesOver(unpacked, bundles);
  });
  co_await moving;
  if (HasFailed(*moving)) {
    task->isErrorExist = true;
  } else if (!isUnpacked) {
    task->isErrorExist = true;
    task->SetState(TaskState::ToBeUncompressed);
  } else {
    task->deployedTime = Now();
    task->SetState(TaskState::ToBeExecuted);
    // The emptied folder goes only once the list says that its files are deployed. A start that ended in
    // between would otherwise take them for lost, fetch the fix again and lay it over any later one.
    if (!Save()) co_return;
    const auto tidying = New<Job>([folder = TaskFolder(*task)] { io::RemoveFolder(folder); });
    co_await tidying;
    HasFailed(*tidying);
  }
}

Routine BackgroundResManager::Drop(Task task, Task newer) {
  Log::Warning("The hot fix {}{} is dropped: the newer {}{} deploys in its place", task->url, task->fileName,
               newer->url, newer->fileName);
  task->SetState(TaskState::Finished);
  // Kept until the list records the drop, as the folder of a deployed fix is.
  if (!Save()) co_return;
  const auto tidying = New<Job>([folder = TaskFolder(*task)] { io::RemoveFolder(folder); });
  co_await tidying;
  HasFailed(*tidying);
}

Routine BackgroundResManager::Execute(Task task) {
  const auto execute = [&] { m_luaExecutor(task->luaCmd); };
  if (task->luaCmd.empty() || (m_luaExecutor && engine::Guarded("a hot fix's command", execute))) {
    task->SetState(TaskState::Finished);
  } else {
    task->isErrorExist = true;
  }
  co_return;
}

}  // namespace playpen
