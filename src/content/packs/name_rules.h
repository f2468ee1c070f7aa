#pragma once

#include <string>
#include <string_view>
#include <vector>

// A bundle's name becomes a path in its pack's folder. A game's name becomes the folder of its pack (in lower
// case), of its cached pictures, and a part of URLs. The packer refuses a project whose games break these
// rules, and the app skips a summary entry that does.

namespace playpen {

/// Names become parts of URLs as they stand, so they hold nothing that would need escaping.
bool IsPlainNameCharacter(unsigned char character);

/// Why `name` cannot be a game's, or empty when it can: it is made of letters, digits, _ and -, and its
/// folder is neither the main app's nor the hot fixes'.
std::string GameNameFault(std::string_view name);
/// The same, and also when its pack folder is that of one of `others`.
std::string GameNameFault(std::string_view name, const std::vector<std::string>& others);
/// The same for a game that is being packed, which also may not hold the main app's name anywhere. This app
/// tells the main app's bundles by their first folder, but content is packed for apps that go by the word.
std::string NewGameNameFault(std::string_view name, const std::vector<std::string>& others);

/// Whether a pack of that name may be installed: the main app's, or a game's.
bool IsInstallablePack(std::string_view name);

/// Why a manifest may not list a bundle of that name, or empty when it may. The name is a path below the
/// pack's folder, so it may hold folders, but none that lead elsewhere or are hidden, and it is not, nor lies
/// below, one of the pack's own files; nor does it end as a partial download or a compressed bundle does.
std::string BundleNameFault(std::string_view name);

/// Why a hot-fix archive may not hold an entry of that name, or empty when it may. Its files are laid over
/// the folder of the packs, so that it may replace any pack's bundles and manifests, but not what the app
/// keeps beside them there: the hot fixes' own folder, the update cache, and partial downloads.
std::string HotFixEntryFault(std::string_view name);

}  // namespace playpen
