/*
 * Writes textures to PNG files, reads them back and shows them on widgets. The functions that take
 * a full path do the file work; those for the persistent folder only turn a name into a path and
 * hand on to them. The overloads that set a widget's texture narrow step by step from a path or
 * transform to an object and then to its widget, where the loading happens.
 */
#include "toolkit/scene/game_utils/images.h"

#include "engine/asset/resources.h"
#include "engine/core/text.h"
#include "engine/io/application.h"
#include "engine/io/files.h"
#include "engine/widgets/texture_widget.h"
#include "shell/describe.h"
#include "toolkit/scene/game_utils/objects.h"

namespace playpen::GameUtils {

using engine::Texture2D;
using engine::TextureWidget;

namespace {

// Side of the texture that is made before decoding, and that remains when the file holds no
// picture.
constexpr int kBlankSide = 2;

std::string PersistentPath(const std::string& name) {
  // The ending is added before the slashes are trimmed, so "/skins/red" becomes "skins/red.png",
  // relative to the folder. `ConfinedPath` then refuses a name that climbs out of it.
  return engine::io::ConfinedPath(engine::Application::persistentDataPath(), text::Trim(name + ".png", "/"));
}

}  // namespace

Ref<Texture2D> Texture2Texture2D(const Ref<engine::Texture>& texture) {
  return texture.As<Texture2D>();
}

// False means only that there was no texture; a write that fails throws instead.
bool SaveTexture(const Ref<Texture2D>& texture, const std::string& toFileNameFullPath) {
  if (!texture) return false;
  engine::io::WriteFile(toFileNameFullPath, texture->EncodeToPNG());
  return true;
}

Ref<Texture2D> GetTexture(const std::string& toFileNameFullPath) {
  // Asked first so that a missing file gives nothing, where reading it would be an error.
  if (!FileExists(toFileNameFullPath)) return nullptr;
  const auto texture = New<Texture2D>(kBlankSide, kBlankSide, engine::TextureFormat::ARGB32);
  texture->LoadImage(engine::io::ReadFile(toFileNameFullPath), {.name = toFileNameFullPath});
  return texture;
}

bool RemoveTexture(const std::string& toFileNameFullPath) {
  return engine::io::RemoveFile(toFileNameFullPath);
}

bool FileExists(const std::string& path) {
  return engine::io::FileExists(path);
}

bool SaveTextureToPersistent(const Ref<Texture2D>& texture, const std::string& name) {
  return SaveTexture(texture, PersistentPath(name));
}

Ref<Texture2D> GetTextureFrom(const std::string& name) {
  const std::string path = PersistentPath(name);
  Log::Info("GetTextureFrom   =========== {}", path);
  return GetTexture(path);
}

bool RemoveTextureToPersistent(const std::string& name) {
  return RemoveTexture(PersistentPath(name));
}

// Reads the file and builds a new texture and sprite on each call; nothing is cached here, so a
// caller that needs the sprite often should keep it.
Ref<engine::Sprite> GetSprite(const std::string& name) {
  const auto texture = GetTextureFrom(name);
  return texture ? New<engine::Sprite>(texture) : nullptr;
}

// A built-in texture is tried first and so hides a file of the same name. The path is used as
// given: no ".png" is added and the persistent folder is not searched. The widget keeps its old
// texture when neither is found.
bool SetTexture2UITexture(const Ref<TextureWidget>& widget, const std::string& filePath) {
  if (!widget) return false;
  Ref<Texture2D> texture = engine::Resources::Load<Texture2D>(filePath);
  if (!texture) texture = GetTexture(filePath);
  if (!texture) return false;
  widget->SetMainTexture(texture);
  return true;
}

bool SetTexture2UITexture(const Ref<GameObject>& object, const std::string& filePath) {
  return SetTexture2UITexture(FindComponent<TextureWidget>(object), filePath);
}

// The transform is tested here because its object is read from it; a missing object is left to the
// next overload.
bool SetTexture2UITexture(const Ref<Transform>& transform, const std::string& filePath) {
  return transform && SetTexture2UITexture(transform->gameObject(), filePath);
}

bool SetTexture2UITexture(const Ref<GameObject>& parent, const std::string& objPath,
                          const std::string& filePath) {
  return SetTexture2UITexture(FindGameObjectByName(parent, objPath, "/"), filePath);
}

void DescribeImages(StaticBuilder& type) {
  // The overloaded name needs `Overload` to say which function each entry means.
  type.Static("Texture2Texture2D", Texture2Texture2D)
      .Static("SaveTexture", SaveTexture)
      .Static("GetTexture", GetTexture)
      .Static("RemoveTexture", RemoveTexture)
      .Static("FileExists", FileExists)
      .Static("SaveTextureToPersistent", SaveTextureToPersistent)
      .Static("GetTextureFrom", GetTextureFrom)
      .Static("RemoveTextureToPersistent", RemoveTextureToPersistent)
      .Static("GetSprite", GetSprite)
      .Static("SetTexture2UITexture", Overload<const Ref<TextureWidget>&, Text>(&SetTexture2UITexture))
      .Static("SetTexture2UITexture", Overload<const Ref<GameObject>&, Text>(&SetTexture2UITexture))
      .Static("SetTexture2UITexture", Overload<const Ref<Transform>&, Text>(&SetTexture2UITexture))
      .Static("SetTexture2UITexture", Overload<const Ref<GameObject>&, Text, Text>(&SetTexture2UITexture));
}

}  // namespace playpen::GameUtils
