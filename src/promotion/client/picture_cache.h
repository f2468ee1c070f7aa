#pragma once

#include "engine/io/ordered_map.h"
#include "engine/render/texture.h"
#include "foundation/server_pictures.h"
#include "foundation/vocabulary.h"

namespace playpen {

/// Promotion pictures on disk, with an index in the preferences that is stored whenever it changes.
class PictureCache {
 public:
  static constexpr char CACHE_KEY[] = "more_game_texs";

  /// Reads the index, and forgets the entries whose files are gone.
  void InitDict();

  /// Whether the URL's file exists and is fresh enough to show.
  bool Has(const std::string& url) const;
  /// A new texture of a URL that it has, kept at the size that it is shown at. A file that cannot be read is
  /// deleted and forgotten, and gives nothing.
  Ref<engine::Texture2D> Load(const std::string& url, ServerPictures::Shown shown);
  void SaveImage(const engine::Texture2D& texture, const std::string& url);

  /// Oldest first, whether fresh or not.
  std::vector<std::string> urls() const;

 private:
  void SaveDict() const;

  engine::OrderedMap<std::string> mCachedTextures;  ///< From the URL to the file's full path.
};

}  // namespace playpen
