/*
 * Writes textures, GIFs and the last screenshot to given paths, to the temporary folder or to the
 * phone's album. The album functions share one order: NewAlbumPath finds an unused name, the file
 * is written, and AnnounceToAlbum reports it. A failed write throws before the report, so the
 * phone does not hear of a file that is not there.
 */
#include "shell/utils/album.h"

#include <fmt/format.h>

#include "engine/io/files.h"
#include "shell/bridge/action_text.h"
#include "shell/describe.h"
#include "shell/utils/capture.h"
#include "shell/utils/files.h"
#include "shell/utils/values.h"

namespace playpen::QVUtils {
namespace {

using engine::Texture2D;
namespace io = engine::io;

std::string NewAlbumPath(const std::string& folderName, const char* extension) {
  // Without this check an empty answer would leave a path made of the time stamp alone.
  const std::string album = Ask(ACTION_RETSTR_GET_ALBUM_PATH, folderName);
  if (album.empty()) throw engine::Error("The phone names no folder for the album \"" + folderName + "\"");
  // Named by the second: a later picture of the same second goes beside the earlier one, not over it.
  const std::string stamp = io::JoinPath(album, GetSystemYMDHMS());
  std::string path = stamp + extension;
  // If the plain stamp is taken, "-2" is tried, then "-3". The extension is part of the test, so a
  // GIF and a PNG of the same second can share a stamp.
  for (int copy = 2; io::FileExists(path); ++copy) path = fmt::format("{}-{}{}", stamp, copy, extension);
  return path;
}

// Both actions are sent whatever the platform, so the file has to be complete by now.
void AnnounceToAlbum(const std::string& file) {
  CallAction_Void(ACTION_VOID_RESCAN_MEDIA_FILE, file);
  CallAction_Void(ACTION_IOS_SAVEPHOTO_TO_ALBUM, file);
}

}  // namespace

std::string SaveTextureToDisk(const Texture2D& texture, const std::string& fileNameFullPath) {
  io::WriteFile(fileNameFullPath, texture.EncodeToPNG());
  return fileNameFullPath;
}

std::string SaveGifToDisk(const std::string& path, const std::string& fileNameFullPath) {
  io::CopyFile(path, fileNameFullPath);
  return fileNameFullPath;
}

std::string SaveTextureToTemporaryFolderPath(const Texture2D& texture) {
  // The name is fixed, so the next call writes to the same file; a caller that wants to keep the
  // picture must copy it first.
  return SaveTextureToDisk(texture, GetTemporaryFolderPath() + "temptexture.png");
}

std::string SaveGifToTemporaryFolderPath(const std::string& path) {
  return SaveGifToDisk(path, GetTemporaryFolderPath() + "tempgif.gif");
}

std::string SaveLastScreenshotToTemporaryFolder() {
  const std::string file = GetTemporaryFolderPath() + "screenshot.png";
  SaveLastScreenshot(file);
  return file;
}

void SaveTextureToSystemAlbum(const Texture2D& texture, const std::string& folderName) {
  AnnounceToAlbum(SaveTextureToDisk(texture, NewAlbumPath(folderName, ".png")));
}

void SaveLastScreenshotToSystemAlbum(const std::string& folderName) {
  const std::string file = NewAlbumPath(folderName, ".png");
  // With no screenshot to save, nothing is announced and nothing is thrown.
  if (SaveLastScreenshot(file)) AnnounceToAlbum(file);
}

void SaveGifToSystemAlbum(const std::string& path) {
  // A GIF at "/data/Cats/a.gif" goes to the album "Cats".
  AnnounceToAlbum(SaveGifToDisk(path, NewAlbumPath(io::FileName(io::ParentFolder(path)), ".gif")));
}

// Scripts reach SaveLastScreenshotToTemporaryFolder through DescribeCapture, as the form of
// SaveLastScreenshot that takes no path.
void DescribeAlbum(engine::StaticBuilder& type) {
  type.Static("SaveTextureToDisk", &SaveTextureToDisk)
      .Static("SaveGifToDisk", &SaveGifToDisk)
      .Static("SaveTextureToTemporaryFolderPath", &SaveTextureToTemporaryFolderPath)
      .Static("SaveGifToTemporaryFolderPath", &SaveGifToTemporaryFolderPath)
      .Static("SaveTextureToSystemAlbum", &SaveTextureToSystemAlbum)
      .Static("SaveLastScreenshotToSystemAlbum", &SaveLastScreenshotToSystemAlbum)
      .Static("SaveGifToSystemAlbum", &SaveGifToSystemAlbum);
}

}  // namespace playpen::QVUtils
