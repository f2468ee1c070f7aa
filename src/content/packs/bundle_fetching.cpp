/*
 * Fetches bundles through web requests on file URLs and reports by callbacks. A fetch checks the
 * name, looks for an opened bundle, joins or sends a request, checks the answer and has `Deliver`
 * open and record the bundle. The preload routines choose the bundles and hand them to
 * `FetchBundle`; `LoadAssetBundleAsync` sends its own request and records nothing.
 * `mCacheRequests` holds requests in flight by path, and `assetbundleDic` the bundles delivered.
 * Preloads that list all bundles or seek dependencies need `MainManifest`, those by load order
 * `ResourcesManifest`.
 */
#include <algorithm>

#include "content/packs/bundle_manager_base.h"
#include "engine/core/job.h"
#include "engine/core/text.h"
#include "engine/io/digest.h"
#include "engine/io/paths.h"
#include "engine/net/network.h"
#include "engine/net/url.h"
#include "engine/net/web_request.h"
#include "foundation/settings.h"

namespace playpen {
namespace {

using engine::WebRequest;
using Manager = AssetBundleBaseGameManager;

constexpr int kRedirectLimit = 5;
constexpr double kTimeoutSeconds = 60;

Ref<WebRequest> SendBundleRequest(const std::string& path) {
  const Ref<WebRequest> request = WebRequest::Get(engine::net::FileUrl(path));
  request->redirectLimit = kRedirectLimit;
  request->timeoutSeconds = kTimeoutSeconds;
  request->carriesCode = true;
  request->readsFiles = true;
  request->Send();
  return request;
}

/// Waits for the request, and sets `failure`, a local of the awaiting routine, when its answer is of no use.
/// A `crc` of 0 is not checked.
Routine AwaitChecked(Ref<WebRequest> request, std::uint32_t crc, std::string& failure) {
  co_await request;
  failure = request->error();
  if (request->failed() || crc == 0) co_return;
  // The view does not own the bytes, so the request must outlive the job; this routine holds it
  // until the check is over.
  const auto check = New<engine::Job>([crc, bytes = std::string_view(request->text())] {
    // The exception ends the job, and its message comes back below through `check->error()`.
    if (engine::io::Crc32(bytes) != crc) throw std::runtime_error("CRC Mismatch");
  });
  co_await check;
  failure = check->error();
}

Manager::Bundle BundleOf(const WebRequest& request) {
  try {
    // An engine error becomes null, which `Deliver` reports as an error and `LoadAssetBundleAsync`
    // passes on to its caller.
    return engine::AssetBundle::LoadFromMemory(request.text(), 0, request.url);
  } catch (const engine::Error&) {
    return nullptr;
  }
}

}  // namespace

Routine Manager::FetchBundle(const std::string& bundle, OnBundle onSucceed, OnProgress onProgress,
                             OnError onError) {
  // The path is also the key by which fetches share a request.
  return PreloadAssetBundleCoroutine({bundle, ResRoot() + bundle, onSucceed, onProgress, onError});
}

Routine Manager::PreloadAssetBundleCoroutine(Fetch fetch) {
  // Refers into `fetch`, which the routine takes by value so that name and callbacks last across
  // its waits.
  const std::string& name = fetch.bundle;
  if (!engine::Network::isReachable()) co_return fetch.onError("NetworkReachability.NotReachable : " + name);
  if (!engine::io::IsConfined(name) || !(IsOwnBundle(name) || name == Common::MAIN_MANIFEST_FILE_NAME)) {
    co_return fetch.onError("Not support assetbundle name: " + name);
  }
  if (const Bundle cached = Cached(name)) {
    fetch.onSucceed(cached);
    co_return fetch.onProgress(1);
  }

  // Bundles carry code, so every attempt is checked.
  const std::uint32_t crc = ExpectedCrc(name);
  for (int attempt = 1;; ++attempt) {
    const Ref<WebRequest> request = RequestFor(fetch);
    std::string failure;
    const Routine checked = AwaitChecked(request, crc, failure);
    co_await checked;
    co_await NextFrame();
    // Another fetch that shared the request may already have put its second attempt there.
    std::erase_if(mCacheRequests, [&request](const auto& entry) { return entry.second == request; });

    // `Deliver` reports its own failure, so an answer that passes the check but cannot be opened
    // is not fetched again.
    if (failure.empty()) co_return Deliver(fetch, *request);
    // A file that is not there ends the fetch at once, even with attempts left.
    if (request->responseCode() == engine::net::kNotFound) {
      const std::string message = failure + "\nCheck Fetch PATH:" + fetch.path;
      Log::Error(message);
      co_return fetch.onError(message);
    }
    if (fetch.retry) {
      // The request was taken out of the map just above, so 1 is added to count it.
      Log::Warning("Tried: {} --> {}\n{}\nDownloading Count:{}", attempt, MAX_RETRY_COUNT, fetch.path,
                   mCacheRequests.size() + 1);
    }
    // Without `retry` the first failure is final. If `MAX_RETRY_COUNT` were 3, failures 1 and 2
    // would go round again and the third would be reported.
    if (!fetch.retry || attempt == MAX_RETRY_COUNT)
      co_return fetch.onError(failure + "\nError Fetch:" + fetch.path);
  }
}

std::uint32_t Manager::ExpectedCrc(const std::string& bundle) const {
  if (bundle == Common::MAIN_MANIFEST_FILE_NAME) return 0;
  if (!ResourcesManifest) {
    Log::Error("ResourcesManifest is NULLL");
    return 0;
  }
  const auto* record = ResourcesManifest->GetAssetBundleInfo(bundle);
  if (record) Log::Info("INFO: " + record->ToString());
  return record ? record->Crc : 0;
}

// Fetches of one path share the request in flight. Only the fetch that sends it has its progress
// shown; one that joins gets no reports from here.
Ref<WebRequest> Manager::RequestFor(const Fetch& fetch) {
  if (const auto inFlight = mCacheRequests.find(fetch.path); inFlight != mCacheRequests.end())
    return inFlight->second;
  const Ref<WebRequest> request = SendBundleRequest(fetch.path);
  mCacheRequests[fetch.path] = request;
  StartRoutine(ShowProgress(request, fetch.onProgress));
  return request;
}

void Manager::Deliver(const Fetch& fetch, const WebRequest& request) {
  // It may have been opened meanwhile, and a second copy would mean two of each of its assets.
  Bundle bundle = Cached(fetch.bundle);
  if (!bundle) bundle = BundleOf(request);
  if (!bundle) return fetch.onError("request is not assetbundle");
  Log::Info("DIG : ab cached ----> \n" + fetch.path);
  // Recorded before the callback, so that the entry is in place when `onSucceed` runs.
  assetbundleDic[fetch.bundle] = bundle;
  fetch.onSucceed(bundle);
}

// Reports once a frame and stops when the request is done, so a last report of 1 is not promised
// here.
Routine Manager::ShowProgress(Ref<WebRequest> request, OnProgress onProgress) {
  while (!request->isDone()) {
    onProgress(request->progress());
    co_await NextFrame();
  }
}

// Fetches one bundle after another in the given order. The first error ends the list: `reject`
// gets it, and `onFinished` is not called. An empty list goes straight to `onFinished`.
Routine Manager::PreloadGivenAssetBundlesCoroutine(Names bundles, OnProgress onProgress,
                                                   Delegate<void(const std::vector<Bundle>&)> onFinished,
                                                   OnError reject) {
  std::vector<Bundle> fetched;
  std::optional<std::string> error;
  // `collect` and `fail` write to locals of this routine, which holds because each fetch is
  // awaited before the routine ends.
  const OnBundle collect = [&fetched](const Bundle& bundle) { fetched.push_back(bundle); };
  const OnError fail = [&error](const std::string& message) { error = message; };

  for (std::size_t i = 0; i < bundles.size(); ++i) {
    const OnProgress report = [onProgress, i, count = bundles.size()](float part) {
      // For the second of four bundles, half done, this is (1 + 0.5) / 4 = 0.375.
      onProgress((i + part) / count);
    };
    const Routine fetch = FetchBundle(bundles[i], collect, report, fail);
    co_await fetch;
    if (error) co_return reject(*error);
    // Fills up the share of this bundle, since the fetch may have ended without a report of 1.
    report(1);
  }
  onFinished(fetched);
}

Routine Manager::PreloadAssetBundleWithDependenciesCoroutine(std::string bundle, OnBundle onFinished,
                                                             OnError reject) {
  if (!MainManifest) co_return reject("Main manifest is null!");
  // The dependencies are fetched before the bundle itself, and `onFinished` gets only the latter.
  const Names dependencies = MainManifest->GetAllDependencies(bundle);
  std::size_t delivered = 0;
  std::optional<std::string> error;
  const Routine fetchDependencies = PreloadGivenAssetBundlesCoroutine(
      dependencies, nullptr, [&delivered](const std::vector<Bundle>& bundles) { delivered = bundles.size(); },
      [&error](const std::string& message) { error = message; });
  co_await fetchDependencies;
  // With three dependencies and an error at the second, `delivered` is still 0, and the noted
  // error is reported. Without dependencies 0 equals 0, and the bundle follows.
  if (delivered != dependencies.size()) {
    co_return reject(error.value_or(
        fmt::format("Download failed:\nDownloaded: {}\nAll: {}", delivered, dependencies.size())));
  }
  const Routine fetch = FetchBundle(bundle, onFinished, nullptr, reject);
  co_await fetch;
}

void Manager::PreloadAssetBundleWithDependenciesCo(const std::string& bundle, OnBundle onFinished,
                                                   OnError reject) {
  StartRoutine(PreloadAssetBundleWithDependenciesCoroutine(bundle, std::move(onFinished), std::move(reject)));
}

// Every failure reaches `onFinished` as null, without a message.
Routine Manager::LoadAssetBundleAsync(std::string bundle, std::string pack, OnBundle onFinished) {
  if (!MainManifest || !ResourcesManifest) co_return onFinished(nullptr);
  if (const Bundle cached = Cached(bundle)) co_return onFinished(cached);
  // The name must hold the pack's name, whatever the case: pack "Zoo" admits "zoo/ui".
  if (!engine::io::IsConfined(bundle) || !text::Contains(text::ToLower(bundle), text::ToLower(pack))) {
    co_return onFinished(nullptr);
  }
  const std::uint32_t crc = ResourcesManifest->GetAssetBundleCrc(bundle);
  // Sent directly and not through `RequestFor`, so it neither joins a fetch in flight nor can be
  // joined.
  const Ref<WebRequest> request = SendBundleRequest(Common::GetFileFullName(bundle, pack));
  std::string failure;
  const Routine checked = AwaitChecked(request, crc, failure);
  co_await checked;
  onFinished(failure.empty() ? BundleOf(*request) : nullptr);
}

Routine Manager::PreloadAllAssetBundles(Delegate<bool(const std::string&)> predicate,
                                        Delegate<void(float, float, float)> onUpdate) {
  Names bundles = MainManifest->GetAllAssetBundles();
  // The predicate names the bundles to keep, hence the negation.
  if (predicate) std::erase_if(bundles, std::not_fn(predicate));
  for (std::size_t i = 0; i < bundles.size(); ++i) {
    if (!IsOwnBundle(bundles[i]) || Cached(bundles[i])) continue;
    const OnProgress report = [onUpdate, i, count = bundles.size()](float part) {
      // Skipped bundles still count: if the first of three is already cached, the first reports
      // are (2, 3, part).
      onUpdate(i + 1, count, part);
    };
    const Routine fetch = FetchBundle(bundles[i], nullptr, report, nullptr);
    co_await fetch;
  }
  co_await NextFrame();
}

void Manager::PreloadAllAssetBundlesAsync() {
  for (const std::string& bundle : MainManifest->GetAllAssetBundles()) {
    // Starts all fetches without waiting for one another, unlike `PreloadAllAssetBundles`, which
    // awaits each in turn.
    if (IsOwnBundle(bundle) && !Cached(bundle)) StartRoutine(FetchBundle(bundle, nullptr, nullptr, nullptr));
  }
}

void Manager::PreloadGivenAssetBundlesAsync(const Names& bundles, OnProgress onProgress) {
  StartRoutine(PreloadGivenAssetBundlesCoroutine(bundles, std::move(onProgress)));
}

Routine Manager::PreloadSceneAssetBundles(std::string sceneName, OnProgress onProgress) {
  // With bundles switched off, or no bundle found for the scene, the name is empty and only the
  // wait for a frame remains.
  const std::string bundle = Settings()->isLoadFromAssetBundle ? FindAssetBundleNameByScene(sceneName) : "";
  if (!bundle.empty()) {
    Names bundles = MainManifest->GetAllDependencies(bundle);
    // Put last, because the list is fetched in order and the dependencies are to come first.
    bundles.push_back(bundle);
    const Routine fetch = PreloadGivenAssetBundlesCoroutine(bundles, onProgress);
    co_await fetch;
  }
  co_await NextFrame();
}

Routine Manager::PreloadSameLoadOrderAssetBundles(int loadOrder, bool isGeneral, OnProgress onProgress) {
  Names bundles = ResourcesManifest->GetSameLoadOrderAssetBundles(loadOrder, isGeneral);
  // Foreign bundles are dropped beforehand, since a fetch refuses them and its error would end the
  // whole list.
  std::erase_if(bundles, [this](const std::string& bundle) { return !IsOwnBundle(bundle); });
  const Routine fetch = PreloadGivenAssetBundlesCoroutine(bundles, onProgress);
  co_await fetch;
  co_await NextFrame();
}

Routine Manager::PreloadSameLoadOrderSceneAssetBunles(int loadOrder, bool isGeneral, OnProgress onProgress) {
  // Forwards unchanged, so a change to the other routine alters this one too.
  return PreloadSameLoadOrderAssetBundles(loadOrder, isGeneral, std::move(onProgress));
}

}  // namespace playpen
