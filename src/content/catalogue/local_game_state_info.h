#pragma once

#include "content/catalogue/summary_records.h"
#include "engine/io/ordered_map.h"

namespace engine {
class Texture2D;
}

namespace playpen {

enum class GameState { NotInstall, CanUpdate, Latest };

/// What the device knows of one game. The container's scripts keep it up to date.
class GameStateInfo : public Record {
 public:
  std::string gameName;
  GameState gameState = GameState::NotInstall;
  bool isNewGame = false;
  std::string showName;
  std::int64_t version = 0;                  ///< The installed one.
  Ref<IconInfo> iconInfo = New<IconInfo>();  ///< Of the cached icon.
  std::vector<Ref<AdPicInfo>> adPic;         ///< The cached pictures, in the server's order.

  Delegate<void(std::string gameName)> OnGameStateChangeCallback;
  Delegate<void(Ref<IconInfo>)> OnIconDownloadCallback;
  Delegate<void(Ref<AdPicInfo>, int sortNo)> OnAdPicDownloadCallback;

  GameState GetGameState() const { return gameState; }
  void SetGameState(GameState state);

  /// Nothing when the icon has not been fetched.
  Ref<engine::Texture2D> GetIcon() const;

  // Each fetches what is missing or older than the summary says, and saves the catalogue. A failed download
  // is logged, and ends the routine without saving.
  Routine DownloadIcon();
  Routine DownloadAdPic();

  static void Describe(ClassBuilder<GameStateInfo>& type);
};

struct MainAppStateInfo : Record {
  std::string minVersion;
  std::int64_t version = 0;

  static void Describe(ClassBuilder<MainAppStateInfo>& type);
};

/// The device's own catalogue of games and banners, kept in "localgamestateinfo.json".
class LocalGameStateInfo : public Record {
 public:
  using Texture = Ref<engine::Texture2D>;

  engine::OrderedMap<Ref<GameStateInfo>> mLocalGameStateInfo;
  engine::OrderedMap<Ref<BannerInfo>> mLocalBannerInfoDic;  ///< By the app that each one shows.

  // Only kept for the scripts.
  Ref<MainAppStateInfo> mLocalMainAppStateInfo;
  std::optional<std::string> MainResourcesManifest;
  std::optional<engine::OrderedMap<std::string>> SugGameResourcesManifest;
  std::optional<engine::OrderedMap<std::string>> ResAssetBundleInfo;

  Delegate<void(Ref<BannerInfo>)> OnBannerDownloadCallback;

  /// The run's one catalogue, read on first use. It starts empty when the file is missing or unreadable.
  static Ref<LocalGameStateInfo> Load();
  static Ref<LocalGameStateInfo> Instance() { return Load(); }
  void Save() const;

  std::vector<std::string> GetGameList() const;
  Ref<GameStateInfo> GetGameStateInfo(const std::string& gameName) const;
  Ref<BannerInfo> GetBannerInfo(const std::string& appName) const;

  // Each call decodes the cached file anew. An ad picture under 64 by 64 pixels is broken, and is deleted.
  Texture GetBannerTexture(const std::string& appName) const;
  /// Empty for an unknown game; nothing for a game that has no picture of that subtype.
  std::optional<std::vector<Texture>> GetAdPicTexture(const std::string& gameName,
                                                      const std::string& subType) const;
  /// `sortNo` counts from 0.
  Texture GetAdPicTexture(const std::string& gameName, int sortNo) const;

  /// Waits for a summary, and then does for its banners what `GameStateInfo::DownloadAdPic` does for
  /// pictures.
  Routine DownloadBanner();

  static void Describe(ClassBuilder<LocalGameStateInfo>& type);
};

void RegisterLocalCatalogue();

}  // namespace playpen
