#include "pack/content_check.h"

#include "engine/asset/asset_paths.h"
#include "engine/asset/asset_store.h"

namespace playpen::pack {

void CheckContent(const Project& project) {
  engine::AssetStore store;
  store.checksOnly = true;
  std::vector<std::string> checked;
  auto add = [&](const FileSet& files) {
    for (const auto& [path, bytes] : files) {
      store.Add(path, [contents = &bytes] { return *contents; });
      if (engine::IsDescribedAssetPath(path)) checked.push_back(path);
    }
  };

  add(project.resources);
  for (const Pack& pack : project.packs) {
    for (const auto& [name, files] : pack.bundles) add(files);
  }
  for (const std::string& path : checked) store.Load(path, engine::ClassOf<engine::Object>());
}

}  // namespace playpen::pack
