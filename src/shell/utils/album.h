#pragma once

#include "engine/render/texture.h"

/// Saving pictures to files and to the phone's photo album. A file that cannot be written throws.
namespace playpen::QVUtils {

// These answer the path that they wrote. Textures are written as PNG.
std::string SaveTextureToDisk(const engine::Texture2D& texture, const std::string& fileNameFullPath);
std::string SaveGifToDisk(const std::string& path, const std::string& fileNameFullPath);
std::string SaveTextureToTemporaryFolderPath(const engine::Texture2D& texture);
std::string SaveGifToTemporaryFolderPath(const std::string& path);
std::string SaveLastScreenshotToTemporaryFolder();

// These name the file for the local time, and tell the phone of it once it is written.
void SaveTextureToSystemAlbum(const engine::Texture2D& texture, const std::string& folderName);
void SaveLastScreenshotToSystemAlbum(const std::string& folderName);
/// Into the album that is named as the file's folder.
void SaveGifToSystemAlbum(const std::string& path);

}  // namespace playpen::QVUtils
