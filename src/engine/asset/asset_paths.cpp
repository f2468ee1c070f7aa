/*
 * Takes asset references apart and tells kinds of files by their extension, without regard to
 * case.
 */
#include "engine/asset/asset_paths.h"

#include <algorithm>

#include "engine/core/text.h"
#include "engine/io/paths.h"

namespace engine {

AssetReference SplitReference(std::string_view reference) {
  // The first mark splits, so a later one stays in the part: "A.prefab#B#C" gives "A.prefab" and
  // "B#C".
  const std::size_t mark = reference.find('#');
  if (mark == std::string_view::npos) return {std::string(reference), ""};
  return {std::string(reference.substr(0, mark)), std::string(reference.substr(mark + 1))};
}

std::string AssetName(std::string_view path) {
  return io::WithoutExtension(io::FileName(path));
}

bool HasExtension(std::string_view path, std::string_view extension) {
  return text::EqualsIgnoringCase(io::Extension(path), extension);
}

bool IsTextAssetPath(std::string_view path) {
  // The last extension decides, so "Main.lua.txt" counts as text.
  return std::ranges::any_of(kTextExtensions,
                             [path](auto extension) { return HasExtension(path, extension); });
}

bool IsDescribedAssetPath(std::string_view path) {
  return HasExtension(path, kTemplateExtension) || HasExtension(path, kSceneExtension) ||
         HasExtension(path, kDataExtension);
}

}  // namespace engine
