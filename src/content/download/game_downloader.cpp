/*
 * Runs an update or a size check as a list of steps, each with its state and an error code for
 * exceptions that bring none of their own. `Begin` builds the list, `Run` awaits the steps in
 * turn, and `Finish` announces the end. `m_status` holds what callers can read, and a change of
 * `m_runNumber` tells a run that it has been stopped or replaced.
 */
#include "content/download/game_downloader.h"

namespace playpen {
namespace {

// The shares of the overall progress.
constexpr float kBundlesShare = 0.8f;
constexpr float kCopyShare = 0.1f;
// The shares add up to 0.95; `Completed` supplies the rest.
constexpr float kCleanUpShare = 0.05f;

}  // namespace

bool GameDownloader::StartDownload(Urls urlGroup, std::string gamePackName) {
  return Begin(std::move(urlGroup), std::move(gamePackName), true);
}

bool GameDownloader::StartCheckDownloadSize(Urls urlGroup, std::string gamePackName) {
  return Begin(std::move(urlGroup), std::move(gamePackName), false);
}

bool GameDownloader::Begin(Urls urlGroup, std::string pack, bool isDownload) {
  // A fresh or reset downloader is not done either, but its state is `None`, so it may start.
  if (!IsDone() && CurrentState() != emState::None) return false;
  StopAllRoutines();
  ++m_runNumber;
  m_status = {.isDownload = isDownload};
  m_urlGroup = std::move(urlGroup);
  m_source = {};
  m_pack = GamePackName = std::move(pack);
  m_fileDownload = nullptr;
  m_bundleDownload = nullptr;

  using Self = GameDownloader;
  std::vector<Step> steps = {
      {emState::VerifyURL, &Self::ChooseUrl, emErrorCode::InvalidURL},
      {emState::DownloadManifeset, &Self::FetchConfiguration, emErrorCode::DownloadMainConfigFileFailed}};
  if (isDownload) {
    steps.push_back(
        {emState::DownloadAssetBundle, &Self::FetchBundles, emErrorCode::DownloadAssetBundleFailed});
    steps.push_back(
        {emState::CopyCacheFile, &Self::InstallConfiguration, emErrorCode::DownloadMainConfigFileFailed});
  } else {
    // Shares its state with the step before it, so `Run` neither clears the progress nor raises an
    // update between the two.
    steps.push_back(
        {emState::DownloadManifeset, &Self::MeasureBundles, emErrorCode::LoadNewMainManifestFailed});
  }
  steps.push_back({emState::Dispose, &Self::CleanUp, emErrorCode::DownloadFailed});
  StartRoutine(Run(std::move(steps)));
  return true;
}

Routine GameDownloader::Run(std::vector<Step> steps) {
  const int run = m_runNumber;
  for (const Step& step : steps) {
    // The progress values belong to one state, so they start again from zero when it changes.
    if (std::exchange(m_status.state, step.state) != step.state) {
      m_status.complete = m_status.total = 0;
      RaiseUpdate();
    }
    try {
      // After a failure the remaining steps are passed over with an empty routine, except
      // `Dispose`, so `CleanUp` gets its turn after a failed run as well.
      const Routine work = !IsFailed() || step.state == emState::Dispose ? (this->*step.run)() : Routine();
      co_await work;
    } catch (const Failure& failure) {
      Error(failure.code, failure.what());
    } catch (const std::exception& error) {
      Error(step.codeOfOtherErrors, error.what());
    }
    // A subscriber to the error may have stopped this run or begun another. `m_status` is then no
    // longer this run's to finish.
    if (run != m_runNumber) co_return;
  }
  Finish(IsFailed() ? emState::Failed : emState::Completed);
}

void GameDownloader::CancelDownload() {
  // The transfers are told first, because `Interrupt` lets go of both references.
  if (m_fileDownload) m_fileDownload->Cancel();
  if (m_bundleDownload) m_bundleDownload->Cancel();
  Interrupt(emState::Cancel);
}

void GameDownloader::AbortDownload() {
  if (m_fileDownload) m_fileDownload->Abort();
  if (m_bundleDownload) m_bundleDownload->Abort();
  Interrupt(emState::Abort);
}

void GameDownloader::Interrupt(emState state) {
  StopAllRoutines();
  m_fileDownload = nullptr;
  m_bundleDownload = nullptr;
  ++m_runNumber;
  if (m_finishing) {
    // Silently: a subscriber that asks again on hearing of the end would otherwise never hear the last of it.
    m_status.done = true;
  } else {
    Finish(state);
  }
}

// `OnUpdate` sees the final state while `IsDone` is still false; by the time of `OnDone` it is
// normally true.
void GameDownloader::Finish(emState state) {
  m_finishing = true;
  m_status.state = state;
  RaiseUpdate();
  // A subscriber that called `Reset` during the update has put the state back to `None`, and may
  // have started a new run. Marking that as done would end it in the eyes of callers.
  const bool wasReset = m_status.state != state;
  if (!wasReset) m_status.done = true;
  engine::Guarded(*this, "OnDone", [this] { OnDone(this); });
  m_finishing = false;
}

void GameDownloader::Reset() {
  // The run number stays, so a run in progress carries on and writes into the cleared status.
  m_status = {};
}

void GameDownloader::Error(emErrorCode code, const std::string& message) {
  // Set before anyone is told, so `IsFailed` is already true for subscribers. A later error, as
  // from `CleanUp`, replaces an earlier code.
  m_status.errorCode = code;
  Log::Error(message.empty() ? ToString(code) : ToString(code) + " - " + message);
  engine::Guarded(*this, "OnError", [&] { OnError(this, code, message); });
}

Routine GameDownloader::Report(float complete, float total) {
  if (m_status.complete == complete && m_status.total == total) co_return;
  m_status.complete = complete;
  m_status.total = total;
  RaiseUpdate();
}

void GameDownloader::RaiseUpdate() {
  engine::Guarded(*this, "OnUpdate", [this] { OnUpdate(this); });
}

float GameDownloader::CurrentStateProgress() const {
  // A total of zero is the normal start of a state and must not be divided by.
  return m_status.total == 0 ? 0 : m_status.complete / m_status.total;
}

// Half of the bundles gives 0.8 * 0.5 = 0.4, and half of the copying 0.8 + 0.1 * 0.5 = 0.85. A
// size check stays at 0 until `Dispose`, where it jumps to 0.9. Failed, cancelled and aborted runs
// fall back to 0.
float GameDownloader::CurrentProgress() const {
  switch (CurrentState()) {
    case emState::DownloadAssetBundle:
      return kBundlesShare * CurrentStateProgress();
    case emState::CopyCacheFile:
      return kBundlesShare + kCopyShare * CurrentStateProgress();
    case emState::Dispose:
      return kBundlesShare + kCopyShare + kCleanUpShare * CurrentStateProgress();
    case emState::Completed:
      return 1;
    default:
      return 0;
  }
}

int64_t GameDownloader::ReceivedBytes() const {
  // Either reference can be null, and after an interruption both are, which gives 0.
  return (m_fileDownload ? m_fileDownload->receivedLength() : 0) +
         (m_bundleDownload ? m_bundleDownload->CompletedSize() : 0);
}

void GameDownloader::Describe(ClassBuilder<GameDownloader>& type) {
  type.Field("GamePackName", &GameDownloader::GamePackName, kScript)
      .Field("TotalSize", &GameDownloader::TotalSize, kScript)
      .Property("IsDone", &GameDownloader::IsDone)
      .Property("IsDownload", &GameDownloader::IsDownload)
      .Property("IsFailed", &GameDownloader::IsFailed)
      .Property("ErrorCode", &GameDownloader::ErrorCode)
      .Property("CurrentState", &GameDownloader::CurrentState)
      .Property("CurrentStateCompleteValue", &GameDownloader::CurrentStateCompleteValue)
      .Property("CurrentStateTotalValue", &GameDownloader::CurrentStateTotalValue)
      .Property("CurrentStateProgress", &GameDownloader::CurrentStateProgress)
      .Property("CurrentProgress", &GameDownloader::CurrentProgress);
}

}  // namespace playpen
