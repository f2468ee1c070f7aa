#pragma once

#include "engine/render/sprite.h"
#include "foundation/vocabulary.h"

namespace engine {
class TextureWidget;
}

/// Keeping textures as PNG files, and showing them again. Errors of the file system are thrown.
namespace playpen::GameUtils {

/// Nothing for another kind of texture.
Ref<engine::Texture2D> Texture2Texture2D(const Ref<engine::Texture>& texture);

/// False without a texture.
bool SaveTexture(const Ref<engine::Texture2D>& texture, const std::string& toFileNameFullPath);
/// Nothing when there is no such file; a blank 2 x 2 texture when the file is no picture.
Ref<engine::Texture2D> GetTexture(const std::string& toFileNameFullPath);
/// False when there is no such file.
bool RemoveTexture(const std::string& toFileNameFullPath);
bool FileExists(const std::string& path);

// The same for `name`.png in the persistent data folder. A name that leads out of the folder is an error.
bool SaveTextureToPersistent(const Ref<engine::Texture2D>& texture, const std::string& name);
Ref<engine::Texture2D> GetTextureFrom(const std::string& name);
bool RemoveTextureToPersistent(const std::string& name);
/// Of the whole texture, with the pivot in its middle.
Ref<engine::Sprite> GetSprite(const std::string& name);

/// Shows the built-in texture of that name, or else the file at that path. False when there is neither, or no
/// widget.
bool SetTexture2UITexture(const Ref<engine::TextureWidget>& widget, const std::string& filePath);
bool SetTexture2UITexture(const Ref<GameObject>& object, const std::string& filePath);
bool SetTexture2UITexture(const Ref<Transform>& transform, const std::string& filePath);
bool SetTexture2UITexture(const Ref<GameObject>& parent, const std::string& objPath,
                          const std::string& filePath);

void DescribeImages(StaticBuilder& type);

}  // namespace playpen::GameUtils
