/*
 * Builds the paths of cached pictures below the temporary cache folder, such as chess/icon/a.png
 * for a game "chess". The three picture folders build on GetGameFolder, which checks the name and
 * throws.
 */
#include "content/catalogue/game_path.h"

#include "content/packs/common.h"
#include "engine/io/application.h"
#include "engine/io/paths.h"

namespace playpen::GamePath {

std::string GetGameFolder(const std::string& gameName) {
  Common::RequirePackName(gameName);
  return engine::Application::temporaryCachePath() + "/" + gameName + "/";
}

std::string GetIconFolder(const std::string& gameName) {
  return GetGameFolder(gameName) + "icon/";
}

std::string GetBannerFolder(const std::string& gameName) {
  return GetGameFolder(gameName) + "banner/";
}

std::string GetAdPicFolder(const std::string& gameName) {
  return GetGameFolder(gameName) + "imgs/";
}

// Tests the name before it calls folderOf, which would throw for a bad one; here the answer is an
// empty path instead.
std::string PicturePath(FolderOf folderOf, const std::string& gameName, const std::string& file) {
  return Common::IsPackName(gameName) && engine::io::IsConfined(file) ? folderOf(gameName) + file : "";
}

}  // namespace playpen::GamePath
