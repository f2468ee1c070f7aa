#include "pack/dependencies.h"

#include <fmt/format.h>

#include "engine/asset/asset_error.h"
#include "engine/asset/asset_paths.h"
#include "engine/core/text.h"
#include "engine/io/paths.h"
#include "pack/project_json.h"

namespace playpen::pack {
namespace {

using engine::AssetError;
using engine::Json;
using engine::text::ToLower;

/// A file of the project and where it ships. A built-in resource has no pack.
struct Shipped {
  const std::string* path;
  const std::string* bytes;
  const Pack* pack;
  std::string bundle;
};

/// The project's files by their lower-cased path.
using Catalogue = std::map<std::string, Shipped>;

Catalogue ListFiles(const Project& project) {
  Catalogue catalogue;
  auto add = [&](const FileSet& files, const Pack* pack, const std::string& bundle) {
    for (const auto& [path, bytes] : files) {
      auto [entry, isNew] = catalogue.try_emplace(ToLower(path), Shipped{&path, &bytes, pack, bundle});
      if (!isNew)
        throw AssetError(fmt::format("{}: differs only in case from {}", path, *entry->second.path));
    }
  };
  add(project.resources, nullptr, "");
  for (const Pack& pack : project.packs) {
    for (const auto& [bundle, files] : pack.bundles) add(files, &pack, bundle);
  }
  return catalogue;
}

/// Materials, clips and the like are known by their first character, so a new kind needs no entry here.
bool IsJsonAsset(const Shipped& file) {
  if (engine::IsTextAssetPath(*file.path)) return false;
  if (engine::IsDescribedAssetPath(*file.path) ||
      engine::HasExtension(*file.path, engine::kSettingsExtension))
    return true;
  std::size_t first = file.bytes->find_first_not_of(" \t\r\n\xEF\xBB\xBF");
  return first != std::string::npos && (*file.bytes)[first] == '{';
}

bool IsTemplateOrScene(const std::string& path) {
  return engine::HasExtension(path, engine::kTemplateExtension) ||
         engine::HasExtension(path, engine::kSceneExtension);
}

/// Adds the bundles that one file refers to. In a template or a scene, a fault's place is followed by the
/// name of the innermost named object that holds it, as when the file is loaded.
class ReferenceWalk {
 public:
  ReferenceWalk(const Catalogue& catalogue, const Shipped& file, std::set<std::string>& needed)
      : m_catalogue(catalogue), m_file(file), m_needed(needed) {}

  void VisitFile(const Json& json) {
    if (IsTemplateOrScene(*m_file.path)) {
      VisitObject(json, "", "");
    } else {
      Visit(json, "", "");
    }
  }

 private:
  static std::string Below(const std::string& place, std::string_view key) {
    return place.empty() ? std::string(key) : fmt::format("{}.{}", place, key);
  }

  void Visit(const Json& value, const std::string& place, const std::string& label) {
    if (value.isString()) Follow(value.AsString(), place, label);
    for (std::size_t i = 0; i < value.items().size(); ++i)
      Visit(value[i], fmt::format("{}[{}]", place, i), label);
    for (const auto& [key, member] : value.members()) Visit(member, Below(place, key), label);
  }

  /// The root is the file itself, and so goes unnamed. What an object extends is outside it.
  void VisitObject(const Json& node, const std::string& place, const std::string& outer) {
    if (!node.isObject()) return Visit(node, place, outer);
    const std::string name = place.empty() ? "" : NameOf(node);
    const std::string& label = name.empty() ? outer : name;
    for (const auto& [key, member] : node.members()) {
      const std::string at = Below(place, key);
      if (key == "children" && member.isArray()) {
        for (std::size_t i = 0; i < member.items().size(); ++i)
          VisitObject(member[i], fmt::format("{}[{}]", at, i), label);
      } else {
        Visit(member, at, key == "extends" ? outer : label);
      }
    }
  }

  /// Its own name, or else that of the template it extends, which is that file's name when it gives none.
  std::string NameOf(const Json& node) const {
    if (node["name"].isString()) return node["name"].AsString();
    if (!node["extends"].isString()) return "";
    const std::string path = engine::SplitReference(node["extends"].AsString()).path;
    auto found = m_catalogue.find(ToLower(path));
    if (found == m_catalogue.end()) return "";
    const Json base = Json::Parse(*found->second.bytes, *found->second.path);
    return base["name"].isString() ? base["name"].AsString() : engine::AssetName(*found->second.path);
  }

  void Follow(const std::string& text, const std::string& place, const std::string& label) {
    std::string path = engine::SplitReference(text).path;
    if (!ToLower(path).starts_with("assets/") || engine::io::Extension(path).empty()) return;

    const std::string where = label.empty() ? place : fmt::format("{} (\"{}\")", place, label);
    auto found = m_catalogue.find(ToLower(path));
    if (found == m_catalogue.end())
      throw AssetError(fmt::format("{}: {}: no file {}", *m_file.path, where, path));
    const Shipped& target = found->second;
    if (!target.pack) return;
    if (target.pack != m_file.pack && !(m_file.pack && target.pack->isMainApp())) {
      throw AssetError(fmt::format("{}: {}: {} is in the pack {}, which this file cannot rely on",
                                   *m_file.path, where, path, target.pack->name));
    }
    m_needed.insert(target.bundle);
  }

  const Catalogue& m_catalogue;
  const Shipped& m_file;
  std::set<std::string>& m_needed;
};

void AddReachable(const Dependencies& direct, const std::string& bundle, std::set<std::string>& reached) {
  for (const std::string& needed : direct.at(bundle)) {
    if (reached.insert(needed).second) AddReachable(direct, needed, reached);
  }
}

}  // namespace

Dependencies FindDependencies(const Project& project) {
  const Catalogue catalogue = ListFiles(project);
  Dependencies direct;
  for (const auto& [key, file] : catalogue) {
    ReferenceWalk walk(catalogue, file, direct[file.bundle]);
    if (IsJsonAsset(file)) walk.VisitFile(ParseProjectJson(*file.bytes, *file.path));
  }

  Dependencies all;
  for (const auto& [bundle, needed] : direct) {
    AddReachable(direct, bundle, all[bundle]);
    all[bundle].erase(bundle);
  }
  return all;
}

}  // namespace playpen::pack
