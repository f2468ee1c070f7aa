#pragma once

#include "content/catalogue/local_game_state_info.h"
#include "content/catalogue/summary_model.h"
#include "foundation/singleton.h"

namespace playpen {

/// What the container's scripts start a mini-game with, and ask about one.
class GameManager : public MonoSingleton<GameManager> {
 public:
  using OnStartGameCallback = Action;

  Ref<LocalGameStateInfo> localGameStateInfo;                       ///< Set by the scripts.
  Delegate<void(float, float, float)> OnAssetBundleDownloadUpdate;  ///< Only kept for the scripts.
  OnStartGameCallback onStartGameCallback;  ///< Raised at the end of every start, also of a failed one.
  /// Raised with the game's name when its scripts were stopped for good, having passed a memory bound: its
  /// environment is gone, and the container is to go back to its menu. A stop during a start is told once
  /// that start has ended, after its `onStartGameCallback`.
  Delegate<void(std::string)> onGameStoppedCallback;

  Ref<SummaryModel> SummaryInfo() const { return SummaryModel::Instance(); }

  /// Launches the game's pack and then its scripts, over the next frames.
  void StartGame(const std::string& gameName) { StartRoutine(Launch(gameName)); }

  /// Nothing for a game that is not in the local catalogue.
  Ref<GameStateInfo> GetGameStateInfo(const std::string& gameName) const;
  /// Throws for a game that is not in the summary.
  Ref<AppResInfo> GetAppResInfo(const std::string& gameName) const;

  /// The URL of a pack's folder on a server, at the version that the summary gives it. A pack that is no game
  /// has the main app's version.
  static std::string CalcAssetBundleDownloadURLBySubGame(std::string url, const std::string& gamename);

  /// Raises `onGameStoppedCallback`, at once or at the end of the start under way.
  void TellGameStopped(const std::string& game);

  static void Describe(ClassBuilder<GameManager>& type);

 private:
  void Init() override;
  Routine Launch(std::string gameName);

  int m_starting = 0;                       ///< Starts under way.
  std::vector<std::string> m_stoppedGames;  ///< During them, to be told once they are over.
};

}  // namespace playpen
