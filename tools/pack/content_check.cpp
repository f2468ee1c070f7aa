#include "pack/content_check.h"

#include <fmt/format.h>

#include "engine/asset/asset_error.h"
#include "engine/asset/asset_paths.h"
#include "engine/asset/asset_store.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/text.h"
#include "engine/render/picture.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/script/lua_env.h"
#include "foundation/server_pictures.h"
#include "pack/project_json.h"
#include "toolkit/scene/capture/screenshot.h"

namespace playpen::pack {
namespace {

using engine::AssetError;

constexpr std::string_view kScriptEnding = ".lua.txt";
constexpr std::string_view kJsonEnding = ".json";
const std::string kServerFolder = "Services/";

bool IsScript(const std::string& path) {
  return engine::text::ToLower(path).ends_with(kScriptEnding);
}

/// Compiles without running. Lua shortens a long chunk name in its messages, so the chunk gets a short one,
/// which the file's path then replaces.
void CheckScript(engine::LuaEnv& lua, const std::string& path, const std::string& source) {
  constexpr std::string_view kChunk = "script";
  try {
    lua.Compile(source, kChunk);
  } catch (const engine::Error& error) {
    std::string_view message = error.what();
    if (message.starts_with(kChunk) && message.substr(kChunk.size()).starts_with(':')) {
      message.remove_prefix(kChunk.size());
      throw AssetError(path + std::string(message));
    }
    throw AssetError(path + ": " + std::string(message));
  }
}

/// Texture2D for a picture, AudioClip for a sound, or else null.
const engine::Class* MediaType(const std::string& path) {
  for (const engine::Class* type :
       {&engine::ClassOf<engine::Texture2D>(), &engine::ClassOf<engine::AudioClip>()}) {
    if (engine::FindImporter(path, *type)) return type;
  }
  return nullptr;
}

/// "Photo/Shot", below the template's root.
std::string PathBelow(const Ref<engine::GameObject>& root, const Ref<engine::GameObject>& object) {
  std::string path = object->name();
  for (auto parent = object->transform()->parent(); parent && parent->gameObject() != root;
       parent = parent->parent()) {
    path = parent->gameObject()->name() + "/" + path;
  }
  return object == root ? path : root->name() + "/" + path;
}

/// A recorder captures with the camera of its own object: without one its shots would write no file.
void CheckRecorders(const std::string& path, const Ref<engine::Object>& loaded) {
  std::vector<Ref<engine::GameObject>> roots;
  if (const auto scene = loaded.As<engine::SceneAsset>()) roots = scene->roots;
  if (const auto object = loaded.As<engine::GameObject>()) roots.push_back(object);
  for (const auto& root : roots) {
    for (const auto& recorder : root->GetComponentsInChildren<ScreenshotRecorder>(true)) {
      if (recorder->GetComponent<engine::Camera>()) continue;
      throw AssetError(
          fmt::format("{}: {}: a ScreenshotRecorder captures with a Camera on its own object, and "
                      "this one has none, so its shots would write no file",
                      path, PathBelow(root, recorder->gameObject())));
    }
  }
}

}  // namespace

void CheckServerPicture(const std::string& path, const std::string& bytes) {
  try {
    engine::CheckPictureHeader(bytes, ServerPictures::MAX_PIXELS);
  } catch (const std::exception& error) {
    throw AssetError(path + ": " + error.what());
  }
}

void CheckContent(const Project& project) {
  engine::AssetStore store;
  store.checksOnly = true;
  engine::LuaEnv lua;
  std::vector<std::string> checked;
  std::vector<std::pair<std::string, const engine::Class*>> media;
  auto add = [&](const FileSet& files) {
    for (const auto& [path, bytes] : files) {
      store.Add(path, [contents = &bytes] { return *contents; });
      if (engine::IsDescribedAssetPath(path)) checked.push_back(path);
      if (IsScript(path)) CheckScript(lua, path, bytes);
      if (const engine::Class* type = MediaType(path)) media.emplace_back(path, type);
    }
  };

  add(project.resources);
  for (const Pack& pack : project.packs) {
    for (const auto& [name, files] : pack.bundles) add(files);
  }
  for (const std::string& path : checked)
    CheckRecorders(path, store.Load(path, engine::ClassOf<engine::Object>()));
  // The server tree's pictures and data are checked as the app and the stand-in servers will read them.
  for (const auto& [name, bytes] : project.serverFiles) {
    const std::string path = kServerFolder + name;
    if (engine::text::ToLower(path).ends_with(kJsonEnding)) ParseProjectJson(bytes, path);
    if (const engine::Class* type = MediaType(path)) {
      if (type == &engine::ClassOf<engine::Texture2D>()) CheckServerPicture(path, bytes);
      store.Add(path, [contents = &bytes] { return *contents; });
      media.emplace_back(path, type);
    }
  }
  // Decoded as the app will, and each let go at once: the pictures of a project together take more memory
  // than packing needs.
  for (const auto& [path, type] : media) {
    store.Load(path, *type);
    engine::AssetStore::ReleaseUnusedAssets();
  }
}

}  // namespace playpen::pack
