#include "content/catalogue/game_path.h"

#include "content/packs/common.h"
#include "engine/io/application.h"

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

}  // namespace playpen::GamePath
