/*
 * Keeps the device's catalogue of games and banners, and reads their pictures from the cache. Load
 * fills one slot from the JSON file and then hands out that same object, so changes are shared at
 * once but reach the disk only through Save. Picture methods look up a record, let GamePath turn
 * its file name into a path, and have ServerPictures read it. The Describe functions and
 * RegisterLocalCatalogue declare the types, their members and the states by name.
 */
#include "content/catalogue/local_game_state_info.h"

#include <chrono>

#include "content/catalogue/game_path.h"
#include "content/packs/common.h"
#include "engine/io/files.h"
#include "engine/render/texture.h"
#include "foundation/file_helper.h"
#include "foundation/server_pictures.h"
#include "foundation/simple_json.h"

namespace playpen {
namespace {

namespace io = engine::io;
using Texture = LocalGameStateInfo::Texture;

constexpr int kSmallestAdPicture = 64;

// The slot is chosen by type, so this struct gives the catalogue one of its own.
struct Loaded {
  Ref<LocalGameStateInfo> catalogue;
};

std::string CataloguePath() {
  return io::JoinPath(Platform::PERSISTENT_DATA_PATH(), "localgamestateinfo.json");
}

// Null when the file is missing, cannot be read or is too small.
Texture ReadAdPicture(const std::string& game, const AdPicInfo& picture) {
  const std::string path = GamePath::PicturePath(GamePath::GetAdPicFolder, game, picture.filename);
  if (!io::FileExists(path)) return nullptr;
  // A file that cannot be read is deleted by the reading; one that found no room is kept.
  const Texture texture = ServerPictures::ReadCached(path, ServerPictures::Shown::OnScreen);
  // The null test comes first because the size is read from the texture. The shorter side decides:
  // 64 by 64 is kept, 200 by 63 is not.
  if (!texture || std::min(texture->width(), texture->height()) >= kSmallestAdPicture) return texture;
  // Once the file is gone the picture counts as missing, so a later DownloadAdPic can fetch it
  // again.
  io::RemoveFile(path);
  return nullptr;
}

}  // namespace

// The state is set before the callback, so a handler that asks for it gets the new one. The
// callback runs even when the state is the same as before, and nothing is saved here.
void GameStateInfo::SetGameState(GameState state) {
  gameState = state;
  OnGameStateChangeCallback(gameName);
}

Texture GameStateInfo::GetIcon() const {
  // iconInfo can be null, so it is tested before its file name is read.
  const std::string path =
      GamePath::PicturePath(GamePath::GetIconFolder, gameName, iconInfo ? iconInfo->filename : "");
  Log::Info(path);
  return ServerPictures::ReadCached(path, ServerPictures::Shown::AsIcon);
}

Ref<LocalGameStateInfo> LocalGameStateInfo::Load() {
  // A reference, so that what is assigned below stays in the slot for the next call.
  Ref<LocalGameStateInfo>& catalogue = Slot<Loaded>().catalogue;
  if (!catalogue) catalogue = SimpleJsonReader::ReadFromFile<LocalGameStateInfo>(CataloguePath());
  // The empty catalogue is not written here; the file stays as it is until someone calls Save.
  if (!catalogue) catalogue = New<LocalGameStateInfo>();
  return catalogue;
}

void LocalGameStateInfo::Save() const {
  using namespace std::chrono;
  // A steady clock, so that a change of the system's time cannot distort the measured span.
  const auto start = steady_clock::now();
  // The time is logged only for a write that succeeded.
  if (!SimpleJsonWriter::WriteToFile(*this, CataloguePath())) return;
  Log::Info("LocalGameStateInfo Save use {0}ms",
            duration_cast<milliseconds>(steady_clock::now() - start).count());
}

// A copy of the names, so the caller may change the catalogue while it walks the list.
std::vector<std::string> LocalGameStateInfo::GetGameList() const {
  std::vector<std::string> names;
  for (const auto& [name, game] : mLocalGameStateInfo) names.push_back(name);
  return names;
}

// Null for an unknown game, which the picture methods below test for.
Ref<GameStateInfo> LocalGameStateInfo::GetGameStateInfo(const std::string& gameName) const {
  return mLocalGameStateInfo.Get(gameName);
}

Ref<BannerInfo> LocalGameStateInfo::GetBannerInfo(const std::string& appName) const {
  return mLocalBannerInfoDic.Get(appName);
}

// Unlike an ad picture, a banner is not checked for its size.
Texture LocalGameStateInfo::GetBannerTexture(const std::string& appName) const {
  const Ref<BannerInfo> banner = GetBannerInfo(appName);
  return banner ? ServerPictures::ReadCached(
                      GamePath::PicturePath(GamePath::GetBannerFolder, appName, banner->filename),
                      ServerPictures::Shown::AsIcon)
                : nullptr;
}

// An empty list and no list differ here. A known game without a picture of the subtype gives no
// list, while one whose matching files all fail to load gives an empty list.
std::optional<std::vector<Texture>> LocalGameStateInfo::GetAdPicTexture(const std::string& gameName,
                                                                        const std::string& subType) const {
  const Ref<GameStateInfo> game = GetGameStateInfo(gameName);
  if (!game) return std::vector<Texture>();

  std::optional<std::vector<Texture>> textures;
  for (const Ref<AdPicInfo>& picture : game->adPic) {
    if (!picture || picture->subtype != subType) continue;
    // The list is made before the file is read, so a matching record counts even if its picture is
    // unusable. With three matches and one missing file the result holds two textures, and
    // positions in it need not match those in adPic.
    if (!textures) textures.emplace();
    if (const Texture texture = ReadAdPicture(gameName, *picture)) textures->push_back(texture);
  }
  return textures;
}

Texture LocalGameStateInfo::GetAdPicTexture(const std::string& gameName, int sortNo) const {
  const Ref<GameStateInfo> game = GetGameStateInfo(gameName);
  // The index counts all of the game's pictures, whatever their subtype. With two of them, 0 and 1
  // are valid, and -1 or 2 gives null. The range is tested before the entry, which may itself be
  // null.
  if (!game || sortNo < 0 || sortNo >= std::ssize(game->adPic) || !game->adPic[sortNo]) return nullptr;
  return ReadAdPicture(gameName, *game->adPic[sortNo]);
}

// The quoted names stand apart from the C++ ones: renaming a member does not change the name it is
// registered under.
void GameStateInfo::Describe(ClassBuilder<GameStateInfo>& type) {
  type.Constructor<>()
      .Field("gameName", &GameStateInfo::gameName)
      .Field("gameState", &GameStateInfo::gameState)
      .Field("isNewGame", &GameStateInfo::isNewGame)
      .Field("showName", &GameStateInfo::showName)
      .Field("version", &GameStateInfo::version)
      .Field("iconInfo", &GameStateInfo::iconInfo)
      .Field("adPic", &GameStateInfo::adPic)
      .Event("OnGameStateChangeCallback", &GameStateInfo::OnGameStateChangeCallback)
      .Event("OnIconDownloadCallback", &GameStateInfo::OnIconDownloadCallback)
      .Event("OnAdPicDownloadCallback", &GameStateInfo::OnAdPicDownloadCallback)
      .Method("GetGameState", &GameStateInfo::GetGameState)
      .Method("SetGameState", &GameStateInfo::SetGameState)
      .Method("GetIcon", &GameStateInfo::GetIcon)
      .Method("DownloadIcon", &GameStateInfo::DownloadIcon)
      .Method("DownloadAdPic", &GameStateInfo::DownloadAdPic);
}

void MainAppStateInfo::Describe(ClassBuilder<MainAppStateInfo>& type) {
  type.Constructor<>()
      .Field("minVersion", &MainAppStateInfo::minVersion)
      .Field("version", &MainAppStateInfo::version);
}

// Declares no constructor, unlike the two types above. Instance and Load are the static ways in,
// and both give the run's one catalogue.
void LocalGameStateInfo::Describe(ClassBuilder<LocalGameStateInfo>& type) {
  using Self = LocalGameStateInfo;
  type.Field("mLocalGameStateInfo", &Self::mLocalGameStateInfo)
      .Field("mLocalBannerInfoDic", &Self::mLocalBannerInfoDic)
      .Field("mLocalMainAppStateInfo", &Self::mLocalMainAppStateInfo)
      .Field("MainResourcesManifest", &Self::MainResourcesManifest)
      .Field("SugGameResourcesManifest", &Self::SugGameResourcesManifest)
      .Field("ResAssetBundleInfo", &Self::ResAssetBundleInfo)
      .Event("OnBannerDownloadCallback", &Self::OnBannerDownloadCallback)
      .StaticProperty("Instance", &Self::Instance)
      .Static("Load", &Self::Load)
      .Method("Save", &Self::Save)
      .Method("GetGameList", &Self::GetGameList)
      .Method("GetGameStateInfo", &Self::GetGameStateInfo)
      .Method("GetBannerInfo", &Self::GetBannerInfo)
      .Method("GetBannerTexture", &Self::GetBannerTexture)
      .Method("DownloadBanner", &Self::DownloadBanner)
      .Method("GetAdPicTexture", [](Self& self, const std::string& game,
                                    int sortNo) { return self.GetAdPicTexture(game, sortNo); })
      .Method("GetAdPicTexture", [](Self& self, const std::string& game, const std::string& subType) {
        // Both overloads are registered through lambdas, since the bare name
        // &Self::GetAdPicTexture would be ambiguous.
        return self.GetAdPicTexture(game, subType);
      });
}

void RegisterLocalCatalogue() {
  Register<LocalGameStateInfo, GameStateInfo, MainAppStateInfo>();
  // The states are listed by hand, so a new GameState value has to be added here as well to be
  // registered.
  RegisterEnum<GameState>({{"NotInstall", GameState::NotInstall},
                           {"CanUpdate", GameState::CanUpdate},
                           {"Latest", GameState::Latest}});
}

}  // namespace playpen
