/*
 * Judges the names of games, bundles and hot-fix entries, and answers with the first rule broken
 * as text, or with an empty string when there is none. The rules for games build on one another: a
 * new name is held to one more than a name among others, which is held to one more than a name
 * alone. Nothing here keeps state or touches the disk.
 */
#include "content/packs/name_rules.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "content/download/content_download.h"
#include "content/packs/pack_names.h"
#include "engine/core/text.h"
#include "engine/io/paths.h"

namespace playpen {
namespace {

/// The files that a pack's folder holds besides its bundles, and those of its folder in the cache.
constexpr const char* kOwnFiles[] = {Common::MAIN_MANIFEST_FILE_NAME, Common::RESOURCES_MANIFEST_FILE_NAME,
                                     Common::RESOURCES_PACKAGE_FILE_NAME, Common::DOWNLOAD_CACHE_FILE_NAME};

}  // namespace

// Taking an unsigned char matters: `std::isalnum` is undefined for the negative values that a
// plain char can hold, as in UTF-8 text.
bool IsPlainNameCharacter(unsigned char character) {
  return std::isalnum(character) || character == '_' || character == '-';
}

std::string GameNameFault(std::string_view name) {
  if (name.empty() || !std::ranges::all_of(name, IsPlainNameCharacter))
    return "a game's name is made of letters, digits, _ and -";
  const std::string folder = engine::text::ToLower(name);
  if (folder == Common::MAINAPP || folder == Common::HOTFIX_FOLDER_NAME) return "this name is reserved";
  return "";
}

std::string GameNameFault(std::string_view name, const std::vector<std::string>& others) {
  std::string fault = GameNameFault(name);
  if (!fault.empty()) return fault;
  const std::string folder = engine::text::ToLower(name);
  for (const std::string& other : others) {
    // An equal name matches too, so `others` must not hold the name that is being checked.
    if (engine::text::ToLower(other) == folder) return "differs only in case from " + other;
  }
  return "";
}

std::string NewGameNameFault(std::string_view name, const std::vector<std::string>& others) {
  // A bundle's name begins with its pack's, and the main app's manager may take any bundle whose name holds
  // its own for one of its pack.
  if (engine::text::ToLower(name).find(Common::MAINAPP) != std::string::npos) return "this name is reserved";
  return GameNameFault(name, others);
}

bool IsInstallablePack(std::string_view name) {
  // The main app needs its own test, since `GameNameFault` refuses its name as reserved.
  return name == Common::MAINAPP || GameNameFault(name).empty();
}

std::string BundleNameFault(std::string_view name) {
  if (name.empty()) return "is empty";
  // A backslash is refused wherever it stands, because the split below parts names at "/" alone.
  if (!engine::io::IsConfined(name) || name.find('\\') != name.npos) return "leads out of its pack's folder";
  const std::vector<std::string> parts = engine::text::Split(name, "/");
  for (const std::string& part : parts) {
    // Drafts of files being written are hidden.
    if (part.empty() || part.starts_with('.')) return "holds an empty or hidden part";
  }
  // Only the first part is compared, so a bundle in a subfolder may bear one of these names.
  for (const char* own : kOwnFiles) {
    if (engine::text::EqualsIgnoringCase(parts.front(), own))
      return fmt::format("would take the place of {}", own);
  }
  for (const char* ending : {ContentDownload::TEMP_EXTENSION_NAME, kCompressedEnding}) {
    if (engine::text::ToLower(name).ends_with(ending))
      return fmt::format("ends as no bundle does, in {}", ending);
  }
  return "";
}

std::string HotFixEntryFault(std::string_view name) {
  std::vector<std::string> parts = engine::text::Split(name, "/");
  // Dropped so that the first part is a real folder: "./a//b" leaves "a" and "b", and "a" is what
  // gets compared.
  std::erase_if(parts, [](const std::string& part) { return part.empty() || part == "."; });
  // Nothing but slashes and dots, such as "./", is no fault; returning here also keeps `front` and
  // `back` off an empty list.
  if (parts.empty()) return "";
  for (const char* own : {Common::HOTFIX_FOLDER_NAME, Common::CACHE_FOLDER_NAME}) {
    if (engine::text::EqualsIgnoringCase(parts.front(), own))
      return fmt::format("lies in the app's own folder {}", own);
  }
  if (engine::text::ToLower(parts.back()).ends_with(ContentDownload::TEMP_EXTENSION_NAME))
    return fmt::format("ends as a partial download does, in {}", ContentDownload::TEMP_EXTENSION_NAME);
  return "";
}

}  // namespace playpen
