#pragma once

#include <map>
#include <set>

#include "content/packs/common.h"
#include "content/packs/error_code.h"
#include "engine/scene/scene.h"
#include "foundation/singleton.h"

namespace engine {
class WebRequest;
}

namespace playpen {

/// Asks the user whether to try again, and later calls `answer` with the choice.
using RetryPrompt = Delegate<void(Delegate<void(bool)> answer)>;

/// Serves one pack at a time. Its launch installs the pack's built-in files when they are needed and reads
/// its manifests; after that it loads assets by project path, in any case, and scenes by name.
///
/// The source is split by concern: bundle_launch, bundle_loading, bundle_fetching and bundle_promises.
class AssetBundleBaseGameManager : public MonoSingletonBase {
 public:
  using Bundle = Ref<engine::AssetBundle>;
  using Names = std::vector<std::string>;
  using OnBundle = Delegate<void(Bundle)>;
  using OnError = Delegate<void(const std::string& message)>;
  using OnProgress = Delegate<void(float)>;
  using StandIn = Delegate<Promise<Ref<Object>>()>;

  static constexpr int MAX_RETRY_COUNT = 2;  ///< Attempts of one fetch.

  std::string GamePackName;  ///< In lower case; empty before the first launch.
  std::uint32_t Version = 0;
  bool IsReady = false;
  emErrorCode ErrorCode = emErrorCode::None;
  Ref<engine::AssetBundleManifest> MainManifest;
  Ref<playpen::ResourcesManifest> ResourcesManifest;
  playpen::ResourcesPackages ResourcesPackages;
  /// The fetches in flight, by path.
  std::map<std::string, Ref<engine::WebRequest>> mCacheRequests;
  /// The first prompt that an asset promise was given.
  RetryPrompt OnClickRetry;

  AssetBundleBaseGameManager();
  ~AssetBundleBaseGameManager() override;

  bool IsFailed() const { return ErrorCode != emErrorCode::None; }
  /// True once the launch has ended, one way or the other.
  bool WaitForLaunch() const { return IsReady || IsFailed(); }
  /// The pack's writable folder, with a final "/".
  std::string ResRoot() const;

  // Loading. Each answers nothing, silently, while the manager is not ready; an unusable asset is logged.

  Ref<Object> LoadAsset(const engine::Class& type, const std::string& asset);
  template <class T>
  Ref<T> LoadAsset(const std::string& asset) {
    return LoadTypedAsset(engine::ClassOf<T>(), asset).template As<T>();
  }
  /// `LoadAsset<T>` for a class that is only known at run time.
  Ref<Object> LoadTypedAsset(const engine::Class& type, const std::string& asset);

  Ref<engine::AssetRequest> LoadAssetAsync(const engine::Class& type, const std::string& asset);
  template <class T>
  Ref<engine::AssetRequest> LoadAssetAsync(const std::string& asset) {
    return LoadAssetAsync(engine::ClassOf<T>(), asset);
  }

  /// Takes the path as it is. When no bundle of the asset opens, it starts fetching them for a later try.
  Ref<Object> TryLoadAsset(const engine::Class& type, const std::string& asset);

  Ref<engine::SceneOperation> LoadSceneAsync(const std::string& sceneName, engine::LoadSceneMode mode);
  bool CheckIsSceneReady(const std::string& sceneName);

  // Lookups. The first two log an error while the manager is not ready.

  /// `asset` must be in lower case.
  Names FindAllAssetBundleNameByAsset(const std::string& asset) const;
  std::string FindAssetBundleNameByScene(const std::string& sceneName) const;
  Names FindAllAssetNames(const std::string& bundle);
  Names FindAllAssetBundleFilesNameByPackage(const std::string& packageName) const;
  bool HasAsset(const std::string& asset) const;
  /// Whether the main app has `mainAsset` while the running game lacks `asset`.
  static bool ShouldFallbackFromMain(const std::string& mainAsset, const std::string& asset);
  /// Whether the bundle's file is installed.
  bool IsExist(const std::string& bundle) const;
  bool IsAssetExist(const std::string& asset) const;
  /// Whether a bundle that holds `asset` was found damaged since the launch, and has been named in the log.
  bool IsAssetInUnreadableBundle(const std::string& asset) const;
  bool IsSceneExist(const std::string& sceneName) const;
  bool CheckAssetBundleIsEmbedded(const std::string& bundle) const;

  // Fetching: installed bundles are read in the background, and checked whole against the manifest.

  Routine PreloadAssetBundleWithDependenciesCoroutine(std::string bundle, OnBundle onFinished,
                                                      OnError reject);
  void PreloadAssetBundleWithDependenciesCo(const std::string& bundle, OnBundle onFinished, OnError reject);
  /// `onUpdate` gets the bundle's number from 1, the number of bundles, and that bundle's progress.
  Routine PreloadAllAssetBundles(Delegate<bool(const std::string&)> predicate,
                                 Delegate<void(float, float, float)> onUpdate);
  /// Fetches all bundles side by side.
  void PreloadAllAssetBundlesAsync();
  void PreloadGivenAssetBundlesAsync(const Names& bundles, OnProgress onProgress);
  Routine PreloadSceneAssetBundles(std::string sceneName, OnProgress onProgress);
  Routine PreloadSameLoadOrderAssetBundles(int loadOrder, bool isGeneral, OnProgress onProgress);
  Routine PreloadSameLoadOrderSceneAssetBunles(int loadOrder, bool isGeneral, OnProgress onProgress);

  // Promises. Each one settles; a new launch rejects those that are still being fetched.

  Promise<Bundle> LoadAssetBundlePromise(const std::string& bundle);
  /// When the bundle cannot be had, `onClickRetry` decides between another try and a rejection. When it does
  /// not hold the asset after all, `standIn` is asked before the promise is rejected.
  Promise<Ref<Object>> LoadAssetPromise(const engine::Class& type, const std::string& asset,
                                        const RetryPrompt& onClickRetry = nullptr,
                                        const StandIn& standIn = nullptr);

  /// In place of a launch: fetches both manifests, asking `OnClickRetry` after a failure.
  Routine PreloadInitialFiles();
  /// Asks `OnClickRetry` again and again until the device is online.
  Routine CheckNetwork();

 protected:
  /// Closes the open bundles, stops whatever the manager is doing, and begins the launch of a pack.
  void StartLaunch(const std::string& pack, bool isSkipAssetBundle);
  /// The same, but the launch fails at once, touching no file, for the reason given.
  void RefuseLaunch(const std::string& pack, const std::string& reason);
  virtual Routine Preprocess(bool isSkipAssetBundle);
  /// `current` is the manifest of the files that are being replaced, if there is one.
  virtual Routine CopyAllInitialFiles(Ref<playpen::ResourcesManifest> current, bool isSkipAssetBundle);

  std::string IsCopiedAllInitialFilesKey() const { return Common::CopyFinishedKey(GamePackName); }
  std::string CopiedVersionKey() const { return "Copied_Version_" + GamePackName; }
  static std::string IsCacheClearedKey();

  /// Nothing for a bundle of another pack.
  virtual Bundle LoadAssetBundle(const std::string& bundle);
  Bundle LoadAssetBundle(const std::string& bundle, const std::string& pack);
  Bundle LoadAssetBundleAndDependencies(const std::string& bundle, bool isLogError);

  struct Fetch {
    std::string bundle;
    std::string path;
    OnBundle onSucceed;
    OnProgress onProgress;
    OnError onError;
    bool retry = true;
  };
  Routine PreloadAssetBundleCoroutine(Fetch fetch);
  Routine PreloadGivenAssetBundlesCoroutine(Names bundles, OnProgress onProgress,
                                            Delegate<void(const std::vector<Bundle>&)> onFinished = nullptr,
                                            OnError reject = nullptr);
  /// Fetches a bundle without keeping it open; `onFinished` gets nothing after a failure.
  Routine LoadAssetBundleAsync(std::string bundle, std::string pack, OnBundle onFinished);
  static Routine ShowProgress(Ref<engine::WebRequest> request, OnProgress onProgress);

  void OnDestroy() override;

  /// The bundles that this manager has opened.
  std::map<std::string, Bundle> assetbundleDic;

 private:
  bool NeedsInitialCopy(const Ref<playpen::ResourcesManifest>& current);
  void RemoveReplacedBundles(const Ref<playpen::ResourcesManifest>& current) const;
  void ClearBundleFolders(const Names& bundles) const;
  void StopAndForget(const std::string& pack);
  bool PreprocessFinished();
  void Error(emErrorCode code, const std::string& message);

  bool IsOwnBundle(const std::string& bundle) const;
  Bundle Cached(const std::string& bundle) const;
  Bundle OpenInstalled(const std::string& bundle, const std::string& path);
  static Bundle OpenInEitherPack(const std::string& bundle);
  Bundle OpenFirst(const Names& bundles, bool isLogError);
  Bundle OpenBundleOfAsset(const std::string& asset);

  Routine FetchBundle(const std::string& bundle, OnBundle onSucceed, OnProgress onProgress, OnError onError);
  Ref<engine::WebRequest> RequestFor(const Fetch& fetch);
  std::uint32_t ExpectedCrc(const std::string& bundle) const;
  void Deliver(const Fetch& fetch, const engine::WebRequest& request);

  struct PromisedAsset;
  void Settle(const PromisedAsset& promised);
  void RejectPendingPromises();
  Routine LoadMainManifest();
  Routine LoadResourcesManifest();

  std::vector<Promise<Bundle>> m_pendingPromises;
  /// The bundles that were found damaged since the launch.
  std::set<std::string> m_unreadable;
};

}  // namespace playpen
