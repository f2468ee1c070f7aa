#pragma once

#include "content/download/asset_bundle_downloader.h"
#include "content/download/pack_comparison.h"
#include "content/packs/common.h"

namespace playpen {

/// Brings one pack up to the server's version, or measures what that would fetch. Bundles are replaced in
/// place, one whole file at a time, and the two configuration files last: whatever interrupts an update, the
/// next one finishes the job.
class GameDownloader : public Component {
 public:
  using Urls = std::vector<std::string>;

  enum class emState {
    None,
    VerifyURL,
    DownloadManifeset,
    DownloadAssetBundle,
    CopyCacheFile,
    Dispose,
    Completed,
    Failed,
    Cancel,
    Abort,
    Max,
  };

  // A subscriber may stop the run or ask for another, and its own error does not disturb the run.
  Delegate<void(Ref<GameDownloader>)> OnUpdate;  ///< The state or the progress has changed.
  Delegate<void(Ref<GameDownloader>)> OnDone;    ///< The run has ended, in whatever way.
  Delegate<void(Ref<GameDownloader>, emErrorCode, const std::string& message)> OnError;

  std::string GamePackName;
  int64_t TotalSize = 0;  ///< The bytes that an update would fetch, after a size check.

  /// Both answer false, and change nothing, while a run is in progress.
  bool StartDownload(Urls urlGroup, std::string gamePackName);
  bool StartCheckDownloadSize(Urls urlGroup, std::string gamePackName);

  void CancelDownload();
  void AbortDownload();
  /// Clears what the last run has reported, without stopping it.
  void Reset();

  bool IsDone() const { return m_status.done; }
  /// False for a size check.
  bool IsDownload() const { return m_status.isDownload; }
  bool IsFailed() const { return m_status.errorCode != emErrorCode::None; }
  emErrorCode ErrorCode() const { return m_status.errorCode; }
  emState CurrentState() const { return m_status.state; }
  float CurrentStateCompleteValue() const { return m_status.complete; }
  float CurrentStateTotalValue() const { return m_status.total; }
  /// From 0 to 1: of the current step, and of the whole run.
  float CurrentStateProgress() const;
  float CurrentProgress() const;
  /// The bytes that the file or the bundles being fetched have received so far; it grows while bytes arrive.
  int64_t ReceivedBytes() const;

  std::string DOWNLOADCACHE_FILE_PATH() const { return DownloadRecordPath(m_pack); }

  static void Describe(ClassBuilder<GameDownloader>& type);

 private:
  struct Status {
    emState state = emState::None;
    emErrorCode errorCode = emErrorCode::None;
    bool done = false;
    bool isDownload = false;
    float complete = 0;
    float total = 0;
  };

  /// Ends a step, and with it the work of the run.
  struct Failure : std::runtime_error {
    explicit Failure(emErrorCode code, const std::string& message = "")
        : runtime_error(message), code(code) {}
    emErrorCode code;
  };

  struct Step {
    emState state;
    Routine (GameDownloader::*run)();
    emErrorCode codeOfOtherErrors;
  };

  // game_downloader.cpp: the run.
  bool Begin(Urls urlGroup, std::string pack, bool isDownload);
  Routine Run(std::vector<Step> steps);
  void Interrupt(emState state);
  void Finish(emState state);
  void Error(emErrorCode code, const std::string& message);
  /// Raises `OnUpdate` if the values have changed. Awaited, so that a step goes no further once a subscriber
  /// has stopped the run.
  Routine Report(float complete, float total);
  void RaiseUpdate();

  // game_downloader_steps.cpp
  Routine ChooseUrl();
  Routine FetchConfiguration();
  Routine MeasureBundles();
  Routine FetchBundles();
  Routine InstallConfiguration();
  Routine CleanUp();
  Routine PlanAndFetch();
  Routine MakePlan();
  void ForgetRecordsOf(const std::vector<std::string>& bundles) const;
  void SaveDownloadRecord() const;

  Status m_status;
  int m_runNumber = 0;  ///< Changes whenever a run is started or stopped.
  bool m_finishing = false;

  std::string m_pack;  ///< Scripts can change `GamePackName` under a run, but not this.
  Urls m_urlGroup;
  Common::PackSource m_source;  ///< The chosen server's.
  PackManifests m_newer;
  UpdatePlan m_plan;
  Ref<WebRequestDownload> m_fileDownload;
  Ref<AssetBundleDownloader> m_bundleDownload;
};

}  // namespace playpen
