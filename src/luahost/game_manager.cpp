/*
 * Starts mini-games for the container's scripts and answers their questions about versions and
 * download locations from the loaded summary. A start relaunches the game's bundles, waits until
 * they are ready, then restarts the Lua side and raises the callback. `m_starting` counts the
 * starts under way, and while it is above zero the names of stopped games are held back in
 * `m_stoppedGames`.
 */
#include "luahost/game_manager.h"

#include "content/loading/resources_manager.h"
#include "content/packs/bundle_managers.h"
#include "luahost/luvia_managers.h"

namespace playpen {
namespace {

SummaryModel& LoadedSummary() {
  if (!SummaryModel::Instance()) throw engine::Error("The summary has not been loaded");
  return *SummaryModel::Instance();
}

Ref<AppResInfo> FindInSummary(const std::string& gameName) {
  auto& games = LoadedSummary().gameconfig;
  const auto found = games.find(gameName);
  return found == games.end() ? nullptr : found->second;
}

/// The URL of the pack's folder and the digests of its configuration files, from the same entry.
Common::PackSource SourceOfPack(std::string url, const std::string& gamename) {
  // Checked before the slash is added, since an empty URL would otherwise pass as "/".
  if (url.empty()) throw engine::Error("The base URL is empty");
  if (!url.ends_with('/')) url += '/';

  Ref<PackResInfo> pack = FindInSummary(gamename);
  // A name that is no game falls back to the main app's entry for version and digests, but stays
  // in the path: base "cdn", name "common" and main app version 7 give
  // "cdn/game/common/7/AssetBundle/".
  if (!pack) pack = LoadedSummary().mainapp;
  if (!pack) throw engine::Error(fmt::format("The summary has no version for \"{}\"", gamename));
  return {fmt::format("{}game/{}/{}/AssetBundle/", url, gamename, pack->version), pack->md5_AssetBundle,
          pack->md5_ResourcesManifest_cfg};
}

}  // namespace

void GameManager::Init() {
  // Lets the pack loading ask for a source without depending on this class.
  Common::GetAssetBundleDownloadURLBySubGameFunc() = &SourceOfPack;
}

Routine GameManager::Launch(std::string gameName) {
  ++m_starting;
  ResourcesManager::SetGameFolderName(gameName);
  const auto bundles = AssetBundleSubGameManager::Instance();
  // The bundles must be ready before the Lua restart below, which loads the game's scripts.
  bundles->Relaunch(gameName, false);
  while (!bundles->WaitForLaunch()) co_await NextFrame();

  const Routine restart = LuviaManager::Instance()->RestartGame();
  co_await restart;
  co_await NextFrame();
  --m_starting;
  onStartGameCallback();
  // A container that heard of the stop before the start's end would go home, and then be told to play.
  if (m_starting == 0) {
    // The list is emptied before the first callback, so a name that a callback causes to be added
    // goes into the fresh list and not into the one being walked.
    for (const std::string& game : std::exchange(m_stoppedGames, {})) onGameStoppedCallback(game);
  }
}

void GameManager::TellGameStopped(const std::string& game) {
  if (m_starting > 0) {
    m_stoppedGames.push_back(game);
  } else {
    onGameStoppedCallback(game);
  }
}

Ref<GameStateInfo> GameManager::GetGameStateInfo(const std::string& gameName) const {
  if (!localGameStateInfo) throw engine::Error("localGameStateInfo has not been set");
  return localGameStateInfo->GetGameStateInfo(gameName);
}

Ref<AppResInfo> GameManager::GetAppResInfo(const std::string& gameName) const {
  // Unlike `SourceOfPack`, there is no fallback to the main app here.
  const auto game = FindInSummary(gameName);
  if (!game) throw engine::Error(fmt::format("The key \"{}\" was not found in the summary", gameName));
  return game;
}

std::string GameManager::CalcAssetBundleDownloadURLBySubGame(std::string url, const std::string& gamename) {
  return SourceOfPack(std::move(url), gamename).url;
}

void GameManager::Describe(ClassBuilder<GameManager>& type) {
  type.StaticProperty("Instance", &Instance)
      .Field("localGameStateInfo", &GameManager::localGameStateInfo, kScript)
      .Event("OnAssetBundleDownloadUpdate", &GameManager::OnAssetBundleDownloadUpdate)
      .Event("onStartGameCallback", &GameManager::onStartGameCallback)
      .Event("onGameStoppedCallback", &GameManager::onGameStoppedCallback)
      .Property("SummaryInfo", &GameManager::SummaryInfo)
      .Method("Startup", &GameManager::Startup)
      .Method("StartGame", &GameManager::StartGame)
      .Method("GetGameStateInfo", &GameManager::GetGameStateInfo)
      .Method("GetAppResInfo", &GameManager::GetAppResInfo)
      .Static("CalcAssetBundleDownloadURLBySubGame", &CalcAssetBundleDownloadURLBySubGame);
}

}  // namespace playpen
