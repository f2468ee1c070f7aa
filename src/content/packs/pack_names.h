#pragma once

// The names that the packer, the server and the app agree on.

namespace playpen {

/// Follows a bundle's name when the server holds it compressed.
inline constexpr char kCompressedEnding[] = ".7z";

namespace Common {

inline constexpr char EXTENSION[] = "_ab";  ///< Ends the name of every bundle.
inline constexpr char NATIVE_MANIFEST_EXTENSION[] = ".manifest";
inline constexpr char ROOT_FOLDER_NAME[] = "AssetBundle";
inline constexpr char MAIN_MANIFEST_FILE_NAME[] = "AssetBundle";
inline constexpr char RESOURCES_MANIFEST_FILE_NAME[] = "ResourcesManifest.cfg";
inline constexpr char RESOURCES_PACKAGE_FILE_NAME[] = "ResourcesPackage.cfg";
inline constexpr char DOWNLOAD_CACHE_FILE_NAME[] = "DownloadCache.cfg";
inline constexpr char MAINAPP[] = "mainapp";
/// Beside the packs' folders: the hot-fix archives and their task list.
inline constexpr char HOTFIX_FOLDER_NAME[] = "background";
/// Beside the packs' folders: what updates keep between runs.
inline constexpr char CACHE_FOLDER_NAME[] = "Cache";

inline constexpr const char* MAIN_CONFIG_NAME_ARRAY[] = {MAIN_MANIFEST_FILE_NAME,
                                                         RESOURCES_MANIFEST_FILE_NAME};

}  // namespace Common
}  // namespace playpen
