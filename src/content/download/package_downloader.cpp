/*
 * Repairs the main app's bundles: it picks a URL, finds the listed bundles whose files are missing
 * or damaged, and fetches them. StartDownload resets the public status and starts Run, which
 * awaits DownloadMissingBundles and ends as Completed or Failed according to ErrorCode. Enter
 * tells listeners of each step through OnUpdate, while OnDone comes from Run or, when the run is
 * cut short, from Interrupt.
 */
#include "content/download/package_downloader.h"

#include <memory>

#include "content/download/pack_comparison.h"
#include "content/download/url_verifier.h"
#include "content/packs/bundle_managers.h"
#include "content/packs/common.h"
#include "engine/core/job.h"
#include "engine/io/files.h"

namespace playpen {

bool PackageDownloader::StartDownload(Names urlGroup, Names packList) {
  // Before the first run IsDone is still false, so the state None has to count as idle too.
  const bool isIdle = IsDone || CurrentState == emState::None;
  if (!isIdle || !AssetBundleManager::Instance()->IsReady) return false;
  IsDone = false;
  ErrorCode = emErrorCode::None;
  CurrentStateCompleteValue = CurrentStateTotalValue = 0;
  StartRoutine(Run(std::move(urlGroup), std::move(packList)));
  return true;
}

void PackageDownloader::CancelDownload() {
  if (m_bundleDownload) m_bundleDownload->Cancel();
  Interrupt(emState::Cancel);
}

void PackageDownloader::AbortDownload() {
  if (m_bundleDownload) m_bundleDownload->Abort();
  Interrupt(emState::Abort);
}

Routine PackageDownloader::Run(Names urlGroup, Names packList) {
  Enter(emState::VerifyURL);
  for (std::string& url : urlGroup) url = Common::CalcAssetBundleDownloadURL(url);
  const auto verifier = New<URLVerifier>(urlGroup);
  verifier->Start();
  co_await verifier;

  Enter(emState::DownloadAssetBundle);
  const Routine download = DownloadMissingBundles(verifier->URL(), packList);
  co_await download;

  Enter(ErrorCode == emErrorCode::None ? emState::Completed : emState::Failed);
  // A listener may have cancelled during the OnUpdate just sent. Interrupt has then set IsDone and
  // called OnDone, which must not be called twice.
  if (!std::exchange(IsDone, true)) OnDone(this);
}

// Failures are left in ErrorCode and not thrown. A return without one, as when nothing is missing,
// lets Run end as Completed.
Routine PackageDownloader::DownloadMissingBundles(std::string url, Names packList) {
  if (url.empty()) co_return Error(emErrorCode::InvalidURL);
  if (packList.empty() || !Common::IsPackName(packList.front()))
    co_return Error(emErrorCode::InvalidPackageName);

  const auto manager = AssetBundleManager::Instance();
  if (!manager->MainManifest) co_return;
  // A damaged file counts as missing; the files are read off the main thread.
  const PackManifests installed{manager->MainManifest, manager->ResourcesManifest};
  const auto digests = std::make_shared<BundleDigests>();
  const auto digesting =
      New<engine::Job>([digests, bundles = InstalledBundlesOf(Common::MAINAPP, installed)] {
        *digests = DigestBundles(bundles);
      });
  co_await digesting;
  // Asked again, because the manager or its manifest may have gone while the files were being
  // read.
  if (!manager || !manager->MainManifest) co_return;
  Names missing = manager->MainManifest->GetAllAssetBundles();
  std::erase_if(missing, [&](const std::string& name) {
    return IsWholeFile(*digests, name, manager->MainManifest->GetAssetBundleHash(name));
  });
  if (missing.empty()) co_return;

  const auto bundles = m_bundleDownload = New<AssetBundleDownloader>(url);
  bundles->Start(Common::GetPackFileFullName(Common::PATH(), "", packList.front()), missing,
                 manager->ResourcesManifest);
  while (!bundles->IsDone()) {
    CurrentStateCompleteValue = bundles->CompletedSize();
    CurrentStateTotalValue = bundles->TotalSize();
    // The state stays the same; entering it again sends the new progress to the listeners.
    Enter(emState::DownloadAssetBundle);
    co_await NextFrame();
    bundles->Poll();
  }
  if (bundles->IsFailed()) Error(emErrorCode::DownloadAssetBundleFailed);
}

void PackageDownloader::Enter(emState state) {
  CurrentState = state;
  engine::Guarded(*this, "OnUpdate", [this] { OnUpdate(this); });
}

// Clears m_bundleDownload, so callers must stop the download first. The routines are stopped
// before listeners are told, so that Run does not report an end of its own. IsDone is set before
// OnDone, so a listener can start the next run from there.
void PackageDownloader::Interrupt(emState state) {
  StopAllRoutines();
  m_bundleDownload = nullptr;
  Enter(state);
  IsDone = true;
  OnDone(this);
}

void PackageDownloader::Error(emErrorCode code) {
  ErrorCode = code;
  Log::Error(ToString(code));
}

}  // namespace playpen
