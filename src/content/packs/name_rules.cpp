#include "content/packs/name_rules.h"

#include <algorithm>
#include <cctype>

#include "content/packs/pack_names.h"
#include "engine/core/text.h"

namespace playpen {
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
  return name == Common::MAINAPP || GameNameFault(name).empty();
}

}  // namespace playpen
