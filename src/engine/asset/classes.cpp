/*
 * Registers the asset classes and ties file extensions to the functions that make assets of such
 * files. Text and data files are imported here, while templates and scenes are handed to their own
 * importers.
 */
#include "engine/asset/classes.h"

#include "engine/asset/asset_paths.h"
#include "engine/asset/bundle_manifest.h"
#include "engine/asset/resources.h"
#include "engine/asset/templates.h"
#include "engine/asset/text_asset.h"

namespace engine {
namespace {

Ref<TextAsset> ImportText(const AssetFile& file) {
  return New<TextAsset>(file.ReadBytes(), file.path());
}

/// Any class that is no part of a template, named by the file's "type".
Ref<Object> ImportData(const AssetFile& file) {
  const Json json = file.ReadJson();
  JsonReader reader = file.Reader();
  const Class* type = nullptr;
  reader.Read(json, "type", type);
  if (!type) throw AssetError("expected an object with a \"type\"");

  // A class that belongs in templates is refused before an object is made; a null from Create ends
  // in the same error.
  const Ref<Object> asset = IsPartOfTemplates(*type) ? nullptr : type->Create();
  if (!asset) throw AssetError("type: a " + type->name() + " cannot be a data asset");
  file.Publish(asset);
  reader.ReadMembers(json, *type, SelfOf(*asset), {"type"});
  return asset;
}

}  // namespace

void RegisterAssetClasses() {
  Register<TextAsset>();
  RegisterStatic("Resources", Resources::Describe);

  for (std::string_view extension : kTextExtensions) RegisterImporter<TextAsset>({extension}, ImportText);
  RegisterImporter<GameObject>({kTemplateExtension}, ImportTemplate);
  RegisterImporter<SceneAsset>({kSceneExtension}, ImportScene);
  // Registered for the base class Object, so FindImporter's second pass also picks it when a
  // derived class is wanted. The "type" in the file then decides what is made.
  RegisterImporter<Object>({kDataExtension}, ImportData);
  RegisterJsonImporter<AssetBundleManifest>(kManifestExtension);
}

}  // namespace engine
