/*
 * Keeps the importers by file extension and gives each importer its access to the file.
 * FindImporter chooses by the wanted class, and AssetFile reads through the store that holds the
 * file. A reader made by Reader passes each reference it meets to Resolve, which loads the asset
 * or, in a store that only checks, tests whether the file could yield the type.
 */
#include "engine/asset/importer.h"

#include <list>
#include <map>

#include "engine/asset/asset_paths.h"
#include "engine/asset/asset_store.h"
#include "engine/asset/templates.h"
#include "engine/core/text.h"
#include "engine/io/paths.h"

namespace engine {
namespace {

/// By lower-case extension, in the order of their registration.
std::map<std::string, std::list<Importer>>& Importers() {
  // Adding to a map or a list leaves the other elements where they are, so pointers answered by
  // FindImporter stay valid when more importers are registered.
  static std::map<std::string, std::list<Importer>> importers;
  return importers;
}

}  // namespace

void RegisterImporter(std::string_view extension, const Importer& importer) {
  std::list<Importer>& known = Importers()[text::ToLower(extension)];
  for (const Importer& other : known) {
    if (other.product == importer.product) return;
  }
  known.push_back(importer);
}

const Importer* FindImporter(std::string_view path, const Class& wanted) {
  const auto known = Importers().find(text::ToLower(io::Extension(path)));
  if (known == Importers().end()) return nullptr;
  for (const Importer& importer : known->second) {
    // An importer whose product is the wanted class or derives from it comes first, whatever the
    // order of registration among the others.
    if (importer.product->Is(wanted)) return &importer;
  }
  // The file itself may name a class that derives from the importer's.
  for (const Importer& importer : known->second) {
    if (wanted.Is(*importer.product)) return &importer;
  }
  return nullptr;
}

AssetFile::AssetFile(AssetStore& store, std::string path, std::string part, Ref<Object>* published)
    : m_store(&store), m_path(std::move(path)), m_part(std::move(part)), m_published(published) {}

std::string AssetFile::ReadBytes() const {
  return m_store->Read(m_path);
}

Json AssetFile::ReadJson() const {
  return Json::Parse(ReadBytes(), m_path);
}

JsonReader AssetFile::Reader() const {
  // The lambda holds a copy of this AssetFile, so the reader may outlive the object it was made
  // from, but not the store.
  auto resolve = [file = *this](const std::string& reference, const Class& type) {
    return file.Resolve(reference, type);
  };
  return JsonReader(Strictness::Strict, m_path, resolve);
}

void AssetFile::ReadSettings(const Type& type, void* settings) const {
  // The extension is added to the full name, so "a.png" has its settings in "a.png.meta". Without
  // that file the caller's defaults stay.
  const std::string path = m_path + std::string(kSettingsExtension);
  if (!m_store->Holds(path)) return;
  const AssetFile file(*m_store, path);
  file.Reader().Read(file.ReadJson(), type, settings);
}

AssetFile AssetFile::Open(const std::string& path) const {
  AssetStore* store = m_store->Holds(path) ? m_store : AssetStore::Holding(path);
  if (!store) throw AssetError("no file " + path);
  return AssetFile(*store, path);
}

Ref<Object> AssetFile::Load(const std::string& reference, const Class& type) const {
  // Only the path part is needed to find the store; the store gets the whole reference, with what
  // follows the "#".
  Ref<Object> asset = Open(SplitReference(reference).path).m_store->Load(reference, type);
  if (!asset) throw AssetError(reference + " is no " + type.name());
  return asset;
}

Ref<Object> AssetFile::Resolve(const std::string& reference, const Class& type) const {
  if (!m_store->checksOnly) return Load(reference, type);
  const std::string path = Open(SplitReference(reference).path).path();
  // Templates are registered for GameObject alone, yet a reference may ask for one of their
  // components, so FindImporter would refuse too much here.
  const bool fits =
      HasExtension(path, kTemplateExtension) ? IsPartOfTemplates(type) : FindImporter(path, type) != nullptr;
  if (!fits) throw AssetError(reference + " is no " + type.name());
  return nullptr;
}

void AssetFile::Publish(const Ref<Object>& asset) const {
  if (m_published) *m_published = asset;
}

}  // namespace engine
