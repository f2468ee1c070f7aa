/*
 * Hands out bundles and assets as promises, and reads the manifests that a launch needs. An asset
 * request runs through Settle, which tries a bundle that can be opened at once, then a fetch, and
 * after a failed fetch starts over if the user agrees. Bundle promises that still wait are kept in
 * m_pendingPromises, so that RejectPendingPromises can end them. Settle rejects at once while
 * IsReady is false, which PreloadInitialFiles decides at its end.
 */
#include "content/packs/bundle_manager_base.h"
#include "engine/core/text.h"
#include "engine/net/network.h"
#include "engine/net/url.h"
#include "engine/net/web_request.h"

namespace playpen {
namespace {

using Manager = AssetBundleBaseGameManager;
using AssetPromise = Promise<Ref<Object>>;

/// Resolves with the user's choice. A prompt that is missing or that fails counts as a refusal.
Promise<bool> Ask(const RetryPrompt& prompt) {
  const auto choice = Promise<bool>::Pending();
  const auto answer = [choice](bool retry) { choice.Resolve(retry); };
  if (!prompt || !engine::Guarded("the retry prompt", [&] { prompt(answer); })) choice.Resolve(false);
  return choice;
}

}  // namespace

// One request, copied into each handler that may outlive the call. The copies share one promise,
// so whichever settles it answers the caller. The class is held by reference and has to live until
// then.
struct Manager::PromisedAsset {
  const engine::Class& type;
  std::string asset;
  RetryPrompt onClickRetry;
  StandIn standIn;
  AssetPromise promise = AssetPromise::Pending();

  void SettleFrom(const Bundle& bundle) const {
    try {
      if (const Ref<Object> loaded = bundle->LoadAsset(asset, type)) return promise.Resolve(loaded);
      if (!standIn)
        return promise.Reject(fmt::format("{} holds no {} at {}", bundle->name(), type.name(), asset));
      const AssetPromise other = standIn();
      other.Then([promise = promise](const Ref<Object>& loaded) { promise.Resolve(loaded); });
      other.Catch([promise = promise](const std::string& error) { promise.Reject(error); });
    } catch (const std::exception& error) {
      promise.Reject(error.what());
    }
  }
};

Promise<Manager::Bundle> Manager::LoadAssetBundlePromise(const std::string& bundle) {
  const auto promise = Promise<Bundle>::Pending();
  if (const Bundle opened = LoadAssetBundle(bundle, GamePackName)) {
    promise.Resolve(opened);
    return promise;
  }
  std::erase_if(m_pendingPromises, [](const auto& earlier) { return earlier->isDone(); });
  m_pendingPromises.push_back(promise);
  PreloadAssetBundleWithDependenciesCo(
      bundle, [promise](const Bundle& fetched) { promise.Resolve(fetched); },
      [promise](const std::string& error) { promise.Reject(error); });
  return promise;
}

void Manager::RejectPendingPromises() {
  // The list is emptied before the first rejection, so a handler that asks for a bundle at once
  // does not add to the list being walked.
  for (const auto& promise : std::exchange(m_pendingPromises, {}))
    promise.Reject(GetClass().name() + " is NOT ready");
}

AssetPromise Manager::LoadAssetPromise(const engine::Class& type, const std::string& asset,
                                       const RetryPrompt& onClickRetry, const StandIn& standIn) {
  if (!OnClickRetry) OnClickRetry = onClickRetry;
  const PromisedAsset promised{type, asset, onClickRetry, standIn};
  Settle(promised);
  return promised.promise;
}

void Manager::Settle(const PromisedAsset& promised) {
  if (!IsReady) return promised.promise.Reject(GetClass().name() + " is NOT ready");
  const Names bundles = FindAllAssetBundleNameByAsset(text::ToLower(promised.asset));
  if (bundles.empty()) return promised.promise.Reject("can NOT find asset's assetbundles:" + promised.asset);
  if (const Bundle opened = OpenFirst(bundles, false)) return promised.SettleFrom(opened);

  const Promise<Bundle> fetched = LoadAssetBundlePromise(bundles.front());
  fetched.Then([promised](const Bundle& bundle) { promised.SettleFrom(bundle); });
  // The manager may be gone, or no longer ready, when the fetch fails; then the user is not asked.
  fetched.Catch([self = Ref<Manager>(this), promised](const std::string& error) {
    if (!self || !self->IsReady) return promised.promise.Reject(error);
    Ask(promised.onClickRetry).Then([=](bool retry) {
      if (!retry || !self) return promised.promise.Reject(error);
      // Begins with the ready check again, so a retry looks the asset up in the manifests of that
      // moment.
      self->Settle(promised);
    });
  });
}

Routine Manager::PreloadInitialFiles() {
  const Routine loadMain = LoadMainManifest();
  co_await loadMain;
  if (!MainManifest) co_return Log::Error("Not Main AssetBundle Loaded");

  const Routine loadResources = LoadResourcesManifest();
  co_await loadResources;
  if (!ResourcesManifest) co_return Log::Error("Not ResourcesManifest Loaded");

  ResourcesPackages = Common::LoadResourcesPackages(Common::MAINAPP);
  Version = ResourcesManifest->RawData->Version;
  IsReady = !IsFailed();
}

// Repeats the fetch until a bundle arrives or the user refuses. A bundle without a manifest also
// ends the loop; MainManifest is then null, which stops PreloadInitialFiles.
Routine Manager::LoadMainManifest() {
  for (;;) {
    Bundle arrived;
    const Routine fetch = FetchBundle(
        Common::MAIN_MANIFEST_FILE_NAME, [&arrived](const Bundle& bundle) { arrived = bundle; }, nullptr,
        [](const std::string& error) { Log::Error(error); });
    co_await fetch;
    if (arrived) {
      MainManifest = Common::TakeMainManifest(arrived);
      // TakeMainManifest has unloaded the bundle, so a later request must not find it here.
      assetbundleDic.erase(Common::MAIN_MANIFEST_FILE_NAME);
      co_return;
    }
    const Promise<bool> retry = Ask(OnClickRetry);
    co_await retry;
    if (!retry.value()) co_return;
  }
}

Routine Manager::LoadResourcesManifest() {
  const std::string path = ResRoot() + Common::RESOURCES_MANIFEST_FILE_NAME;
  for (;;) {
    Log::Info("----> " + path);
    const auto request = engine::WebRequest::Get(engine::net::FileUrl(path));
    request->readsFiles = true;
    request->Send();
    co_await request;
    if (request->responseCode() == engine::net::kNotFound) co_return Log::Error("404: " + path);
    if (request->failed()) {
      Log::Error(path + "  Error\n" + request->error());
    } else {
      // The namespace is needed, for the member of the same name hides the type.
      ResourcesManifest = playpen::ResourcesManifest::LoadContent(request->text());
      if (ResourcesManifest) co_return;
    }

    if (!OnClickRetry) co_return;
    const Promise<bool> retry = Ask(OnClickRetry);
    co_await retry;
    Log::Warning("Retry ---> :" + path);
    if (!retry.value()) co_return;
  }
}

// Returns only once the network is reachable. The answer is just logged, so a refusal leads to the
// next prompt; without a prompt the state is polled once a frame.
Routine Manager::CheckNetwork() {
  while (!engine::Network::isReachable()) {
    if (OnClickRetry) {
      const Promise<bool> clicked = Ask(OnClickRetry);
      co_await clicked;
      Log::Info("Clicked: {}", clicked.value() ? "True" : "False");
    }
    co_await NextFrame();
  }
}

}  // namespace playpen
