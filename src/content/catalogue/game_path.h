#pragma once

#include <string>

/// The folders of a game's cached pictures; a banner's is that of the app it shows. Each ends with "/".
/// Names come from the server: one that is not a single folder's is thrown as std::invalid_argument.
namespace playpen::GamePath {

std::string GetGameFolder(const std::string& gameName);
std::string GetIconFolder(const std::string& gameName);
std::string GetBannerFolder(const std::string& gameName);
std::string GetAdPicFolder(const std::string& gameName);

using FolderOf = std::string (*)(const std::string& gameName);

/// A file in one of those folders; empty when either name would lead out of its folder.
std::string PicturePath(FolderOf folderOf, const std::string& gameName, const std::string& file);

}  // namespace playpen::GamePath
