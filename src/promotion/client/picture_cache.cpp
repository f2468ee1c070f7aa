/*
 * Keeps downloaded promotion pictures as PNG files, and a map from URL to file path that is
 * mirrored in the preferences as lines of "url|path". InitDict has to run first, since it replaces
 * the map with what was stored; after that, SaveImage adds entries and Load drops those whose file
 * has gone.
 */
#include "promotion/client/picture_cache.h"

#include "engine/core/text.h"
#include "engine/io/application.h"
#include "engine/io/digest.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/io/preferences.h"
#include "foundation/constants.h"
#include "foundation/server_pictures.h"

namespace playpen {
namespace {

namespace io = engine::io;

/// Named by a digest of the whole URL, so that no URL chooses a path or shares a file with another.
std::string PathOf(const std::string& url) {
  return fmt::format("{}/more_game/{}.png", engine::Application::persistentDataPath(), io::Md5(url));
}

// A URL such as "a|b" would give a line of three parts, which InitDict skips. Its picture
// therefore stays usable for this run, but is not written to the index.
bool FitsALine(const std::string& url) {
  return url.find_first_of("|\n") == std::string::npos;
}

}  // namespace

void PictureCache::InitDict() {
  mCachedTextures.clear();
  const std::string stored = engine::Preferences::GetString(CACHE_KEY);
  if (stored.empty()) return;
  for (const std::string& line : text::Split(stored, "\n")) {
    const std::vector<std::string> parts = text::Split(line, "|");
    if (parts.size() == 2 && io::FileExists(parts[1])) mCachedTextures[parts[0]] = parts[1];
  }
  // Writes the index back without the entries that were just dropped.
  SaveDict();
}

void PictureCache::SaveDict() const {
  std::string stored;
  for (const auto& [url, path] : mCachedTextures) {
    if (FitsALine(url)) stored += url + "|" + path + "\n";
  }
  // Spares the preferences a write when nothing has changed, as after most calls from InitDict.
  if (stored == engine::Preferences::GetString(CACHE_KEY)) return;
  engine::Preferences::SetString(CACHE_KEY, stored);
  engine::Preferences::Save();
}

bool PictureCache::Has(const std::string& url) const {
  const std::string* path = mCachedTextures.Find(url);
  return path && G::IsCacheValid(*path);
}

Ref<engine::Texture2D> PictureCache::Load(const std::string& url, ServerPictures::Shown shown) {
  const std::string path = mCachedTextures.Get(url);
  const auto texture = ServerPictures::ReadCached(path, shown);
  if (!texture) {
    // Still there when it only found no room.
    if (!io::FileExists(path)) {
      mCachedTextures.erase(url);
      SaveDict();
    }
    return nullptr;
  }
  texture->SetName(io::FileName(path));  // Icons take a texture without a name for one not yet loaded.
  return texture;
}

void PictureCache::SaveImage(const engine::Texture2D& texture, const std::string& url) {
  const std::string path = PathOf(url);
  // The file comes before its index entry, so a run that ends in between leaves an unlisted file
  // and no entry without one. Saving a URL again overwrites the same file.
  io::WriteFile(path, texture.EncodeToPNG());
  mCachedTextures[url] = path;
  SaveDict();
}

std::vector<std::string> PictureCache::urls() const {
  std::vector<std::string> all;
  for (const auto& [url, path] : mCachedTextures) all.push_back(url);
  return all;
}

}  // namespace playpen
