/*
 * Joins, checks and splits paths as text; AbsolutePath alone also depends on the process's current
 * folder. ConfinedPath runs IsConfined before JoinPath, which checks nothing itself.
 */
#include "engine/io/paths.h"

#include <fmt/core.h>

#include <filesystem>
#include <stdexcept>

namespace engine::io {

std::string JoinPath(std::string_view folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  // One slash goes from each side because the format puts one back: "/" and "a" give "/a".
  if (folder.ends_with('/')) folder.remove_suffix(1);
  if (name.starts_with('/')) name.remove_prefix(1);
  return fmt::format("{}/{}", folder, name);
}

bool IsConfined(std::string_view name) {
  constexpr std::string_view kSeparators = "/\\";
  if (name.empty() || name.find_first_of(kSeparators) == 0 || name.find('\0') != name.npos) return false;
  for (size_t start = 0; start < name.size();) {
    // Whole elements are compared, so "a/../b" fails while "a..b" passes.
    const size_t end = std::min(name.find_first_of(kSeparators, start), name.size());
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

std::string ConfinedPath(std::string_view folder, std::string_view name) {
  if (!IsConfined(name)) {
    throw std::invalid_argument(fmt::format("The name \"{}\" does not lie inside {}", name, folder));
  }
  return JoinPath(folder, name);
}

std::string FileName(std::string_view path) {
  // Without a slash, npos + 1 wraps around to 0 and the whole path is kept.
  return std::string(path.substr(path.rfind('/') + 1));
}

std::string ParentFolder(std::string_view path) {
  const size_t slash = path.rfind('/');
  if (slash == path.npos) return {};
  return std::string(path.substr(0, std::max<size_t>(slash, 1)));
}

std::string Extension(std::string_view path) {
  // The last of either mark decides, so a dot in a folder does not count: "a.b/c" has no
  // extension.
  const size_t mark = path.find_last_of("./");
  if (mark == path.npos || path[mark] == '/') return {};
  return std::string(path.substr(mark));
}

std::string WithoutExtension(std::string_view path) {
  return std::string(path.substr(0, path.size() - Extension(path).size()));
}

std::string AbsolutePath(std::string_view path) {
  // ".." is resolved in the text alone, without following links. "a/." keeps a final slash, which
  // is cut below, except for the root.
  std::string absolute = std::filesystem::absolute(path.empty() ? "." : path).lexically_normal();
  if (absolute.size() > 1 && absolute.ends_with('/')) absolute.pop_back();
  return absolute;
}

}  // namespace engine::io
