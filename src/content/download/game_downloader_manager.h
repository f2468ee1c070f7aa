#pragma once

#include <deque>

#include "content/download/game_downloader.h"
#include "engine/io/ordered_map.h"
#include "foundation/singleton.h"

namespace playpen {

/// Where scripts update packs and learn the size of an update. It keeps one downloader for each pack, starts
/// queued requests once a second, and passes on what the downloaders report.
class GameDownloaderManager : public MonoSingleton<GameDownloaderManager> {
 public:
  using Urls = GameDownloader::Urls;

  /// The most updates that run at once; size checks do not count.
  static constexpr int MAX_WORKER = 5;

  decltype(GameDownloader::OnUpdate) OnUpdate;
  decltype(GameDownloader::OnDone) OnDone;
  decltype(GameDownloader::OnError) OnError;

  // Each of these five first cancels whatever was asked for the pack before.
  void StartDownload(Urls urlGroup, const std::string& gamePackName);
  void StartCheckDownloadSize(Urls urlGroup, const std::string& gamePackName);
  void CancelDownload(const std::string& gamePackName);
  void AbortDownload(const std::string& gamePackName);
  void Reset(const std::string& gamePackName);

  /// A finished downloader is removed some seconds later, or with the next request.
  Ref<GameDownloader> GetDownloader(const std::string& gamePackName) const;
  /// How many of the downloaders are for an update, finished or not.
  int DownloadingCount() const;
  /// Whether an update of the pack, not a size check, waits for a worker, and has not been cancelled.
  bool IsUpdateQueued(const std::string& gamePackName) const;

  static void Describe(ClassBuilder<GameDownloaderManager>& type);

 private:
  struct TaskInfo {
    Urls urlGroup;
    std::string gamePackName;
    bool isCheckDownloadSize = false;
    Ref<GameDownloader> downloader;

    void Start() const;
  };

  void OnDestroy() override;
  void AddTask(Urls urlGroup, const std::string& gamePackName, bool isCheckDownloadSize);
  Ref<GameDownloader> CreateDownloader(const std::string& gamePackName);
  Routine CheckTasks();
  void RemoveOneFinished();

  engine::OrderedMap<Ref<GameDownloader>> m_downloaders;
  std::deque<TaskInfo> m_taskQueue;
  Routine m_checking;
};

}  // namespace playpen
