#include "foundation/server_pictures.h"

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/render/texture.h"

namespace playpen::ServerPictures {

namespace io = engine::io;

engine::Ref<engine::Texture2D> Decode(std::string_view bytes, const std::string& url) {
  return engine::Texture2D::Decode(bytes, {.name = url, .maxPixels = MAX_PIXELS});
}

bool KeepDownload(const std::string& path, const std::string& url) {
  try {
    engine::CheckPictureHeader(io::ReadFile(path), MAX_PIXELS);
    return true;
  } catch (const std::exception& error) {
    engine::Log::Error("Cannot load an image from {}: {}", url, error.what());
    io::RemoveFile(path);
    return false;
  }
}

engine::Ref<engine::Texture2D> ReadCached(const std::string& path) {
  const std::optional<std::string> bytes = io::TryReadFile(path);
  if (!bytes) return nullptr;
  const auto texture = engine::Texture2D::Decode(*bytes, {.name = path, .maxPixels = MAX_PIXELS});
  if (!texture) io::RemoveFile(path);
  return texture;
}

}  // namespace playpen::ServerPictures
