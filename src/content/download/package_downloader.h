#pragma once

#include "content/download/asset_bundle_downloader.h"

namespace playpen {

/// Fetches the bundles that the main app's installed manifests list and its folder lacks.
class PackageDownloader : public Component {
 public:
  using Names = std::vector<std::string>;

  enum class emState { None, VerifyURL, DownloadAssetBundle, Completed, Failed, Cancel, Abort, Max };

  Delegate<void(Ref<PackageDownloader>)> OnUpdate;
  Delegate<void(Ref<PackageDownloader>)> OnDone;

  bool IsDone = false;
  emErrorCode ErrorCode = emErrorCode::None;
  emState CurrentState = emState::None;
  float CurrentStateCompleteValue = 0;
  float CurrentStateTotalValue = 0;

  /// The bundles go into the folder of the first pack of the list. False while a run is in progress, or the
  /// main app's bundle manager is not ready.
  bool StartDownload(Names urlGroup, Names packList);
  void CancelDownload();
  void AbortDownload();

 private:
  Routine Run(Names urlGroup, Names packList);
  Routine DownloadMissingBundles(std::string url, Names packList);
  void Enter(emState state);
  void Interrupt(emState state);
  void Error(emErrorCode code);

  Ref<AssetBundleDownloader> m_bundleDownload;
};

}  // namespace playpen
