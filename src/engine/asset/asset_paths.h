#pragma once

#include <string>
#include <string_view>

// Every asset is named by its project path, such as "Assets/Game/Zoo/Art/Lion.png", in any case.

namespace engine {

inline constexpr std::string_view kResourcesRoot = "Assets/Resources/";

inline constexpr std::string_view kTemplateExtension = ".prefab";
inline constexpr std::string_view kSceneExtension = ".scene";
inline constexpr std::string_view kDataExtension = ".asset";
inline constexpr std::string_view kManifestExtension = ".manifest";
/// "Lion.png.meta" holds the import settings of "Lion.png".
inline constexpr std::string_view kSettingsExtension = ".meta";
inline constexpr std::string_view kTextExtensions[] = {".txt", ".json", ".bytes", ".csv", ".xml", ".html"};

/// "Assets/Lion.prefab#Head/Eye" names the part "Head/Eye" of a file.
struct AssetReference {
  std::string path;
  std::string part;
};

AssetReference SplitReference(std::string_view reference);

/// What the asset of a file is called: "Art/Lion.png" gives "Lion", and "Main.lua.txt" gives "Main.lua".
std::string AssetName(std::string_view path);

/// Regardless of case.
bool HasExtension(std::string_view path, std::string_view extension);
bool IsTextAssetPath(std::string_view path);
/// A template, a scene or a data asset: a file that names classes and their fields.
bool IsDescribedAssetPath(std::string_view path);

}  // namespace engine
