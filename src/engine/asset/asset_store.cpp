/*
 * Keeps files by path along with the assets made from them, and tracks the open stores in a shared
 * list. Load picks an importer by path and type, and Import caches each asset by file, part and
 * importer. When a store closes, its remaining assets move to the orphans. Releasing runs over
 * orphans and stores alike, and also follows the loading of a scene in Single mode.
 */
#include "engine/asset/asset_store.h"

#include <list>

#include "engine/asset/asset_paths.h"
#include "engine/asset/resources.h"
#include "engine/asset/templates.h"
#include "engine/core/runtime.h"
#include "engine/core/text.h"
#include "engine/scene/script_charge.h"

namespace engine {
namespace {

struct OpenStores {
  OpenStores() {
    Scenes::OnLoaded().Add([](const Ref<Scene>&, LoadSceneMode mode) {
      if (mode == LoadSceneMode::Single) AssetStore::ReleaseUnusedAssets();
    });
  }

  std::size_t ReleaseUnusedOrphans() {
    return orphans.remove_if([](ImportedAsset& orphan) { return !orphan.asset || orphan.ReleaseIfUnused(); });
  }

  std::vector<AssetStore*> newestFirst;
  /// What was still in use when its store closed.
  std::list<ImportedAsset> orphans;
};

template <class Predicate>
AssetStore* FindStore(Predicate accepts) {
  AssetStore* builtIn = &detail::BuiltInStore();
  // The built-in store is in this list too, at a place that depends on when it opened, so it is
  // skipped here and asked last.
  for (AssetStore* store : Slot<OpenStores>().newestFirst) {
    if (store != builtIn && accepts(store)) return store;
  }
  return accepts(builtIn) ? builtIn : nullptr;
}

}  // namespace

AssetStore::AssetStore() {
  auto& stores = Slot<OpenStores>().newestFirst;
  stores.insert(stores.begin(), this);
}

AssetStore::~AssetStore() {
  OpenStores* stores = ExistingSlot<OpenStores>();
  if (!stores) return;
  std::erase(stores->newestFirst, this);
  for (auto& [key, imported] : m_imported) stores->orphans.push_back(std::move(imported));
  // If orphan A holds orphan B and B comes first, the first pass lets go of A only, and the second
  // of B.
  while (stores->ReleaseUnusedOrphans() > 0) {
  }
}

AssetStore* AssetStore::Holding(std::string_view path) {
  return FindStore([path](const AssetStore* store) { return store->Holds(path); });
}

AssetStore* AssetStore::HoldingScene(std::string_view name) {
  return FindStore([name](const AssetStore* store) { return !store->FindScene(name).empty(); });
}

void AssetStore::Add(const std::string& path, ByteSource read) {
  const auto [place, isNew] = m_files.insert_or_assign(text::ToLower(path), File{path, std::move(read)});
  if (!isNew) {
    // The new file keeps the old one's address, so assets made of the old bytes would otherwise
    // still be found under their keys.
    std::erase_if(m_imported,
                  [file = &place->second](const auto& entry) { return std::get<0>(entry.first) == file; });
  }
  if (HasExtension(path, kSceneExtension)) {
    m_scenes[place->first] = path;
    m_scenes[text::ToLower(AssetName(path))] = path;
  }
}

const AssetStore::File* AssetStore::Find(std::string_view path) const {
  const auto found = m_files.find(text::ToLower(path));
  return found == m_files.end() ? nullptr : &found->second;
}

bool AssetStore::Holds(std::string_view path) const {
  return Find(path) != nullptr;
}

std::string AssetStore::Read(std::string_view path) const {
  const File* file = Find(path);
  if (!file) throw AssetError("no file " + std::string(path));
  return file->read();
}

std::string AssetStore::FindScene(std::string_view name) const {
  const auto found = m_scenes.find(text::ToLower(name));
  return found == m_scenes.end() ? "" : found->second;
}

Ref<Object> AssetStore::Load(std::string_view reference, const Class& type) {
  const auto [path, part] = SplitReference(reference);
  const File* file = Find(path);
  if (!file) return nullptr;

  if (HasExtension(path, kTemplateExtension)) {
    if (!IsPartOfTemplates(type)) return nullptr;
    // The template is imported whole, under an empty part, so that its parts come from one shared
    // root.
    const Ref<Object> root = Import(*file, "", *FindImporter(path, ClassOf<GameObject>()));
    return FindInTemplate(*root.As<GameObject>(), part, type);
  }
  const Importer* importer = FindImporter(path, type);
  const Ref<Object> asset = importer ? Import(*file, part, *importer) : nullptr;
  return asset && asset->GetClass().Is(type) ? asset : nullptr;
}

Ref<Object> AssetStore::Import(const File& file, const std::string& part, const Importer& importer) {
  const ImportKey key(&file, part, &importer);
  ImportedAsset& imported = m_imported[key];
  imported.pinned |= imported.inProgress;
  // A file being imported may be asked for again by one that it refers to. The importer can
  // publish its unfinished asset through the pointer passed below, and that is returned here;
  // without it, the next line reports the cycle.
  if (imported.asset) return imported.asset;
  if (std::exchange(imported.inProgress, true)) throw AssetError(file.path + " refers to itself");

  try {
    const ScriptCharge::Uncharged contents;  // They belong to the content, whichever script asked.
    imported.asset = importer.import(AssetFile(*this, file.path, part, &imported.asset));
  } catch (const std::exception& error) {
    imported.Destroy();  // Half made, and others may already refer to it.
    // With the entry gone, a later Load tries the import again.
    m_imported.erase(key);
    // The path is put in front unless it is there already. A failure in a file that this one
    // refers to names both, this one first.
    const std::string message = error.what();
    throw AssetError(message.starts_with(file.path) ? message : file.path + ": " + message);
  }
  imported.Settle();
  if (imported.asset && imported.asset->name().empty())
    imported.asset->SetName(part.empty() ? AssetName(file.path) : part);
  return imported.asset;
}

void AssetStore::DestroyAssets() {
  // The member map is emptied first, so anything that a destruction sets off cannot change the map
  // being walked.
  for (auto& [key, imported] : std::exchange(m_imported, {})) imported.Destroy();
}

void AssetStore::ReleaseUnusedAssets() {
  OpenStores& stores = Slot<OpenStores>();
  // Releasing one asset can leave those that it referred to unused.
  for (std::size_t released = 1; released > 0;) {
    released = stores.ReleaseUnusedOrphans();
    for (AssetStore* store : stores.newestFirst) {
      for (auto& [key, imported] : store->m_imported) released += imported.ReleaseIfUnused();
    }
  }
}

}  // namespace engine
