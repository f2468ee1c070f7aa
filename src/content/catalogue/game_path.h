#pragma once

#include <string>

/// The folders of a game's cached pictures; a banner's is that of the app it shows. Each ends with "/".
/// Names come from the server: one that is not a single folder's is thrown as std::invalid_argument.
namespace playpen::GamePath {

std::string GetGameFolder(const std::string& gameName);
std::string GetIconFolder(const std::string& gameName);
std::string GetBannerFolder(const std::string& gameName);
std::string GetAdPicFolder(const std::string& gameName);

}  // namespace playpen::GamePath
