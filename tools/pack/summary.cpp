#include "pack/summary.h"

#include <fmt/format.h>

#include <algorithm>

#include "content/packs/pack_names.h"
#include "engine/asset/asset_error.h"
#include "engine/io/digest.h"

namespace playpen::pack {
namespace {

using engine::Json;

/// The object under `key`, which is added when it is missing.
Json& Section(Json& parent, const std::string& key) {
  if (parent[key].isNull()) parent.Set(key, Json::Object());
  if (!parent[key].isObject()) throw engine::AssetError("summary.json: " + key + ": expected an object");
  return *parent.Find(key);
}

void FillIn(Json& entry, const PackFiles& files) {
  entry.Set("version", files.pack->version)
      .Set("md5_AssetBundle", engine::io::Md5(files.served.at(Common::MAIN_MANIFEST_FILE_NAME)))
      .Set("md5_ResourcesManifest_cfg",
           engine::io::Md5(files.served.at(Common::RESOURCES_MANIFEST_FILE_NAME)));
}

/// The app offers each game of the list, and one without a pack has neither an entry here nor files to fetch.
void CheckGameList(const Json& list, const std::vector<PackFiles>& packs) {
  const auto refuse = [](const std::string& reason) {
    throw engine::AssetError("summary.json: gamelist: " + reason);
  };
  if (!list.isArray()) refuse("expected an array of game names");
  for (const Json& name : list.items()) {
    if (!name.isString()) refuse("expected an array of game names");
    const bool packed = std::ranges::any_of(packs, [&](const PackFiles& files) {
      return !files.pack->isMainApp() && files.pack->name == name.AsString();
    });
    if (!packed) refuse(fmt::format("{0} has no folder Assets/Game/{0}", name.AsString()));
  }
}

}  // namespace

Json CompleteSummary(Json summary, const std::vector<PackFiles>& packs) {
  Json games = Json::Array();
  Section(summary, "gameconfig");
  for (const PackFiles& files : packs) {
    const std::string& name = files.pack->name;
    if (files.pack->isMainApp()) {
      FillIn(Section(summary, name), files);
      continue;
    }
    Json& entry = Section(Section(summary, "gameconfig"), name);
    FillIn(entry, files);
    if (!entry.Has("showName")) entry.Set("showName", name);
    games.Add(name);
  }
  if (summary.Has("gamelist")) {
    CheckGameList(summary["gamelist"], packs);
  } else {
    summary.Set("gamelist", games);
  }
  return summary;
}

}  // namespace playpen::pack
