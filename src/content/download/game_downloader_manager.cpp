/*
 * Queues requests for packs and hands them to downloaders, one for each pack. `AddTask` cancels
 * the pack's earlier work, queues the new request and makes sure that `CheckTasks` is running,
 * which starts tasks as workers are free. A task holds a reference to its downloader, whose done
 * flag tells `Start` that the request was cancelled while it waited. The downloaders' events are
 * raised again here, so subscribers need not know the single downloaders.
 */
#include "content/download/game_downloader_manager.h"

#include <algorithm>

#include "foundation/constants.h"

namespace playpen {

void GameDownloaderManager::StartDownload(Urls urlGroup, const std::string& gamePackName) {
  AddTask(std::move(urlGroup), gamePackName, false);
}

void GameDownloaderManager::StartCheckDownloadSize(Urls urlGroup, const std::string& gamePackName) {
  AddTask(std::move(urlGroup), gamePackName, true);
}

void GameDownloaderManager::CancelDownload(const std::string& gamePackName) {
  // `CreateDownloader` hands back a downloader that is not done. This second cancelling marks it
  // as done, which keeps a task still in the queue from starting.
  CreateDownloader(gamePackName)->CancelDownload();
}

void GameDownloaderManager::AbortDownload(const std::string& gamePackName) {
  CreateDownloader(gamePackName)->AbortDownload();
}

void GameDownloaderManager::Reset(const std::string& gamePackName) {
  CreateDownloader(gamePackName)->Reset();
}

Ref<GameDownloader> GameDownloaderManager::GetDownloader(const std::string& gamePackName) const {
  const auto* found = m_downloaders.Find(gamePackName);
  return found ? *found : nullptr;
}

int GameDownloaderManager::DownloadingCount() const {
  // A finished update keeps its place in this count until its downloader is reset or removed.
  return std::count_if(m_downloaders.begin(), m_downloaders.end(),
                       [](const auto& entry) { return entry.second && entry.second->IsDownload(); });
}

// False once the task has left the queue, even though its update may be running.
bool GameDownloaderManager::IsUpdateQueued(const std::string& gamePackName) const {
  return std::ranges::any_of(m_taskQueue, [&](const TaskInfo& task) {
    return task.gamePackName == gamePackName && !task.isCheckDownloadSize && task.downloader &&
           !task.downloader->IsDone();
  });
}

void GameDownloaderManager::OnDestroy() {
  MonoSingleton::OnDestroy();
  // The map is emptied first: cancelling raises events, and a subscriber that calls back must not
  // change the map under this loop.
  for (const auto& [pack, downloader] : std::exchange(m_downloaders, {})) {
    if (downloader) downloader->CancelDownload();
  }
}

void GameDownloaderManager::AddTask(Urls urlGroup, const std::string& gamePackName,
                                    bool isCheckDownloadSize) {
  // The task is queued further down, but in time: `CheckTasks` looks at its end condition only
  // after its first wait.
  if (!m_checking.isRunning()) m_checking = StartRoutine(CheckTasks());
  const auto downloader = CreateDownloader(gamePackName);
  // Comes after `CreateDownloader`, whose cancelling raises events: a request that a subscriber
  // adds for this pack meanwhile is dropped too. The queue thus holds at most one task for each
  // pack.
  std::erase_if(m_taskQueue, [&](const TaskInfo& task) { return task.gamePackName == gamePackName; });
  m_taskQueue.push_back({std::move(urlGroup), gamePackName, isCheckDownloadSize, downloader});
}

Ref<GameDownloader> GameDownloaderManager::CreateDownloader(const std::string& gamePackName) {
  if (const auto known = GetDownloader(gamePackName)) {
    known->CancelDownload();
    // Cancelling has set the done flag, which `TaskInfo::Start` would take for a cancelled
    // request.
    known->Reset();
    return known;
  }
  const auto downloader = GameObject::Create(gamePackName, transform())->AddComponent<GameDownloader>();
  downloader->GamePackName = gamePackName;
  downloader->OnUpdate.Add(this, [this](Ref<GameDownloader> source) { OnUpdate(source); });
  downloader->OnDone.Add(this, [this](Ref<GameDownloader> source) { OnDone(source); });
  downloader->OnError.Add(this, [this](Ref<GameDownloader> source, emErrorCode code,
                                       const std::string& message) { OnError(source, code, message); });
  return m_downloaders[gamePackName] = downloader;
}

void GameDownloaderManager::TaskInfo::Start() const {
  const bool wasCancelled = !downloader || downloader->IsDone();
  if (wasCancelled) return;
  // Puts the state back to `None`, without which `Begin` could refuse the start.
  downloader->Reset();
  if (isCheckDownloadSize) {
    downloader->StartCheckDownloadSize(urlGroup, gamePackName);
  } else {
    downloader->StartDownload(urlGroup, gamePackName);
  }
}

Routine GameDownloaderManager::CheckTasks() {
  int busy = 0;
  do {
    busy = DownloadingCount();
    // With 3 updates busy, turns 3 and 4 start two tasks at most. Size checks and cancelled tasks
    // use up a turn as well, though they are not counted as busy in the next pass.
    for (int turn = busy; turn < MAX_WORKER && !m_taskQueue.empty(); ++turn) {
      // Taken out of the queue before it starts, since starting can raise events whose subscribers
      // change the queue.
      const TaskInfo task = std::move(m_taskQueue.front());
      m_taskQueue.pop_front();
      task.Start();
    }
    co_await G::OneSecond;
    RemoveOneFinished();
  } while (busy > 0 || !m_taskQueue.empty());
}

void GameDownloaderManager::RemoveOneFinished() {
  // A cancelled downloader may go while its task still waits; the task has its own reference, and
  // `Start` passes over it.
  const auto finished = std::find_if(m_downloaders.begin(), m_downloaders.end(), [](const auto& entry) {
    return !entry.second || entry.second->IsDone();
  });
  if (finished == m_downloaders.end()) return;
  // A copy of the entry, because `erase` destroys the original and the downloader is needed
  // afterwards.
  const auto [pack, downloader] = *finished;
  m_downloaders.erase(pack);
  if (downloader) Destroy(downloader->gameObject());
}

void GameDownloaderManager::Describe(ClassBuilder<GameDownloaderManager>& type) {
  using Self = GameDownloaderManager;
  using Text = const std::string&;
  // Scripts may pass a list of addresses or a single one, which is wrapped into a list of one.
  type.StaticProperty("Instance", &Self::Instance)
      .Constant("MAX_WORKER", MAX_WORKER)
      .Event("OnUpdate", &Self::OnUpdate)
      .Event("OnDone", &Self::OnDone)
      .Event("OnError", &Self::OnError)
      .Method("StartDownload", &Self::StartDownload)
      .Method("StartDownload", [](Self& self, Text url, Text pack) { self.StartDownload({url}, pack); })
      .Method("StartCheckDownloadSize", &Self::StartCheckDownloadSize)
      .Method("StartCheckDownloadSize",
              [](Self& self, Text url, Text pack) { self.StartCheckDownloadSize({url}, pack); })
      .Method("CancelDownload", &Self::CancelDownload)
      .Method("AbortDownload", &Self::AbortDownload)
      .Method("Reset", &Self::Reset)
      .Method("GetDownloader", &Self::GetDownloader)
      .Property("DownloadingCount", &Self::DownloadingCount);
}

}  // namespace playpen
