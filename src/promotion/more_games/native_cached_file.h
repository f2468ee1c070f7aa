#pragma once

#include "engine/render/texture.h"

/// Reads the pictures that the Java side's image loader has cached.
namespace playpen::NativeCachedFile {

/// That loader's folder, with a final "/".
std::string PICASSO_ROOT();

/// The name of an address in that cache: its MD5 in lower case.
std::string GetPicassoKey(const std::string& url);

/// A new texture; nothing when the picture is not cached or cannot be read.
engine::Ref<engine::Texture2D> GetPicassoTexture(const std::string& url);

}  // namespace playpen::NativeCachedFile
