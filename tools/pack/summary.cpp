#include "pack/summary.h"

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
  if (!summary.Has("gamelist")) summary.Set("gamelist", games);
  return summary;
}

}  // namespace playpen::pack
