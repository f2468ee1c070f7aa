#include "foundation/server_pictures.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/device/screen.h"
#include "engine/io/files.h"
#include "engine/render/texture.h"

namespace playpen::ServerPictures {
namespace {

namespace io = engine::io;
using engine::Texture2D;

constexpr double kMebibyte = 1 << 20;
constexpr int kDesignSide = 768;

/// Tells the bytes of one picture from another's without keeping them.
struct Fingerprint {
  std::size_t length = 0;
  std::size_t hash = 0;

  static Fingerprint Of(std::string_view bytes) {
    return {bytes.size(), std::hash<std::string_view>{}(bytes)};
  }
  friend bool operator==(const Fingerprint&, const Fingerprint&) = default;
};

/// Every picture decoded here that may still be alive, and the cached icons waiting for room.
class Held {
 public:
  struct Picture {
    std::string source;  ///< The file or URL.
    engine::PictureFit fit;
    Fingerprint bytes;
    engine::WeakRef<Texture2D> texture;
  };

  Held() {
    engine::Runtime::Current().Hook(engine::Phase::Loading, [this] { GiveTheNextItsTurn(); });
  }

  /// Each live texture once: a picture read again while it is held is the same texture.
  std::size_t Bytes() {
    std::erase_if(m_pictures, [](const Picture& picture) { return !picture.texture; });
    std::size_t bytes = 0;
    for (const Picture& picture : m_pictures) bytes += picture.texture.get()->memorySize();
    return bytes;
  }

  engine::Ref<Texture2D> Find(const std::string& source, const engine::PictureFit& fit, Fingerprint bytes) {
    for (const Picture& picture : m_pictures) {
      if (picture.texture && picture.bytes == bytes && picture.fit == fit && picture.source == source)
        return picture.texture.Lock();
    }
    return nullptr;
  }

  void Add(Picture picture) { m_pictures.push_back(std::move(picture)); }

  /// A texture that takes the file's picture, kept at `kept`, when there is room for it; shared as the
  /// picture would be.
  engine::Ref<Texture2D> Wait(const std::string& path, const engine::PictureFit& fit, Fingerprint bytes,
                              engine::PictureSize kept) {
    auto stand = engine::New<Texture2D>(1, 1);
    stand->SetName(path);
    Add({path, fit, bytes, stand});
    m_waiting.push_back({{path, fit, bytes, stand}, kept});
    return stand;
  }

 private:
  struct Waiting {
    Picture picture;
    engine::PictureSize kept;
  };

  /// One a frame at most, so that a crowd of icons coming back is spread over frames; the file is read only
  /// once there is room for it.
  void GiveTheNextItsTurn();

  std::vector<Picture> m_pictures;
  std::deque<Waiting> m_waiting;  ///< In the order that they were asked for.
};

engine::PictureFit FitOf(Shown shown) {
  if (shown == Shown::OnScreen) return {};
  return {.longestSide = IconSide()};
}

/// Main memory and the device's copy, as a readable texture counts itself.
std::size_t BytesOf(engine::PictureSize size) {
  return static_cast<std::size_t>(size.pixels()) * sizeof(engine::Color32) * 2;
}

enum class Outcome { Decoded, Unreadable, NoRoom };

struct Result {
  engine::Ref<Texture2D> texture;
  Outcome outcome = Outcome::Unreadable;
  engine::PictureSize sent;
};

/// Whether a picture kept at `size` fits beside those held; logs the refusal.
bool HasRoom(engine::PictureSize size, const std::string& source) {
  const std::size_t needed = BytesOf(size);
  const std::size_t held = engine::Slot<Held>().Bytes();
  if (held + needed <= HELD_BYTES) return true;
  engine::Log::Error(
      "Cannot load an image from {}: the pictures from servers hold {:.1f} MiB, and its {:.1f} MiB would "
      "pass "
      "the {:.0f} MiB that they may",
      source, held / kMebibyte, needed / kMebibyte, HELD_BYTES / kMebibyte);
  return false;
}

/// The room is judged from the header, so that a picture that would not fit is not decoded either.
Result DecodeWithin(std::string_view bytes, const std::string& source, Shown shown) {
  const engine::PictureFit fit = FitOf(shown);
  const Fingerprint print = Fingerprint::Of(bytes);
  Held& held = engine::Slot<Held>();
  engine::PictureSize sent;
  try {
    sent = engine::CheckPictureHeader(bytes, MAX_PIXELS);
    if (auto same = held.Find(source, fit, print)) return {std::move(same), Outcome::Decoded, sent};
    if (!HasRoom(fit.Of(sent), source)) return {nullptr, Outcome::NoRoom, sent};
  } catch (const std::exception&) {
    // Texture2D::Decode names the fault.
  }
  auto texture = Texture2D::Decode(bytes, {.name = source, .maxPixels = MAX_PIXELS, .fit = fit});
  if (!texture) return {};
  held.Add({source, fit, print, texture});
  return {std::move(texture), Outcome::Decoded, sent};
}

void Held::GiveTheNextItsTurn() {
  while (!m_waiting.empty()) {
    const auto& [next, kept] = m_waiting.front();
    const engine::Ref<Texture2D> stand = next.texture.Lock();
    if (stand && Bytes() + BytesOf(kept) > HELD_BYTES) return;
    const std::optional<std::string> bytes = stand ? io::TryReadFile(next.source) : std::nullopt;
    if (bytes && Fingerprint::Of(*bytes) == next.bytes) {
      try {
        stand->SetPicture(engine::DecodePicture(*bytes, MAX_PIXELS, next.fit));
      } catch (const std::exception& error) {
        engine::Log::Error("Cannot load an image from {}: {}", next.source, error.what());
        io::RemoveFile(next.source);
      }
      m_waiting.pop_front();
      return;
    }
    // Nobody waits for it any more, or its file has changed since: whoever reads it again gets it anew.
    m_waiting.pop_front();
  }
}

}  // namespace

int IconSide() {
  const int shorter = std::min(engine::Screen::width(), engine::Screen::height());
  return std::clamp(ICON_SIDE * shorter / kDesignSide, ICON_SIDE, 2 * ICON_SIDE);
}

engine::Ref<Texture2D> Decode(std::string_view bytes, const std::string& url, Shown shown) {
  return DecodeWithin(bytes, url, shown).texture;
}

Decoded DecodeSayingWhy(std::string_view bytes, const std::string& url, Shown shown) {
  Result decoded = DecodeWithin(bytes, url, shown);
  return {std::move(decoded.texture), decoded.outcome == Outcome::NoRoom, decoded.sent};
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
  if (read.outcome == Outcome::NoRoom && shown == Shown::AsIcon) {
    const engine::PictureFit fit = FitOf(shown);
    return engine::Slot<Held>().Wait(path, fit, Fingerprint::Of(*bytes), fit.Of(read.sent));
  }
  return std::move(read.texture);
}

std::size_t HeldBytes() {
  return engine::Slot<Held>().Bytes();
}

}  // namespace playpen::ServerPictures
