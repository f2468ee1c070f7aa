#include "foundation/server_pictures.h"

#include <map>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/io/files.h"
#include "engine/render/texture.h"

namespace playpen::ServerPictures {
namespace {

namespace io = engine::io;
using engine::Texture2D;

constexpr double kMebibyte = 1 << 20;

/// Every picture decoded here that may still be alive, with the file or URL that it came from.
struct Held {
  struct Picture {
    std::string source;
    engine::WeakRef<Texture2D> texture;
  };
  std::vector<Picture> pictures;

  /// The most that each source's live pictures take. A server decides how many sources there are, and a
  /// script how often it reads each: a picture read again while the last one is still held, as a card
  /// replaces its icon, counts once.
  std::map<std::string, std::size_t, std::less<>> BytesBySource() {
    std::erase_if(pictures, [](const Picture& picture) { return !picture.texture; });
    std::map<std::string, std::size_t, std::less<>> bytes;
    for (const Picture& picture : pictures) {
      std::size_t& most = bytes[picture.source];
      most = std::max(most, picture.texture.get()->memorySize());
    }
    return bytes;
  }
};

engine::PictureFit FitOf(Shown shown) {
  if (shown == Shown::OnScreen) return {};
  return {.pixels = ICON_PIXELS, .narrowestSide = NARROWEST_KEPT};
}

/// Main memory and the device's copy, as a readable texture counts itself.
std::size_t BytesOf(engine::PictureSize size) {
  return static_cast<std::size_t>(size.pixels()) * sizeof(engine::Color32) * 2;
}

enum class Outcome { Decoded, Unreadable, NoRoom };

struct Result {
  engine::Ref<Texture2D> texture;
  Outcome outcome = Outcome::Unreadable;
};

/// The room is judged from the header, so that a picture that would not fit is not decoded either.
Result DecodeWithin(std::string_view bytes, const std::string& source, Shown shown) {
  const engine::PictureFit fit = FitOf(shown);
  try {
    const std::size_t needed = BytesOf(fit.Of(engine::CheckPictureHeader(bytes, MAX_PIXELS)));
    const auto bySource = engine::Slot<Held>().BytesBySource();
    std::size_t held = 0;
    for (const auto& [from, taken] : bySource) held += taken;
    const auto same = bySource.find(source);
    const std::size_t others = held - (same == bySource.end() ? 0 : same->second);
    if (others + std::max(needed, same == bySource.end() ? 0 : same->second) > HELD_BYTES) {
      engine::Log::Error(
          "Cannot load an image from {}: the pictures from servers hold {:.1f} MiB, and its {:.1f} MiB would "
          "pass the {:.0f} MiB that they may",
          source, held / kMebibyte, needed / kMebibyte, HELD_BYTES / kMebibyte);
      return {nullptr, Outcome::NoRoom};
    }
  } catch (const std::exception&) {
    // Texture2D::Decode names the fault.
  }
  auto texture = Texture2D::Decode(bytes, {.name = source, .maxPixels = MAX_PIXELS, .fit = fit});
  if (!texture) return {};
  engine::Slot<Held>().pictures.push_back({source, texture});
  return {std::move(texture), Outcome::Decoded};
}

}  // namespace

engine::Ref<Texture2D> Decode(std::string_view bytes, const std::string& url, Shown shown) {
  return DecodeWithin(bytes, url, shown).texture;
}

Decoded DecodeSayingWhy(std::string_view bytes, const std::string& url, Shown shown) {
  Result decoded = DecodeWithin(bytes, url, shown);
  return {std::move(decoded.texture), decoded.outcome == Outcome::NoRoom};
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

engine::Ref<Texture2D> ReadCached(const std::string& path, Shown shown) {
  const std::optional<std::string> bytes = io::TryReadFile(path);
  if (!bytes) return nullptr;
  Result read = DecodeWithin(*bytes, path, shown);
  if (read.outcome == Outcome::Unreadable) io::RemoveFile(path);
  return std::move(read.texture);
}

std::size_t HeldBytes() {
  std::size_t bytes = 0;
  for (const auto& [source, taken] : engine::Slot<Held>().BytesBySource()) bytes += taken;
  return bytes;
}

}  // namespace playpen::ServerPictures
