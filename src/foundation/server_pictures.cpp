#include "foundation/server_pictures.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/device/screen.h"
#include "engine/io/files.h"
#include "engine/render/texture.h"
#include "engine/scene/script_charge.h"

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

/// Every picture decoded here that may still be alive. One read from a cached file may let go of its pixels
/// while nobody sees it, when room is needed for another, and takes them back from its file when it is
/// drawn again: so every icon that is on screen is shown, however many are held.
class Held {
 public:
  struct Picture {
    std::string source;  ///< The file or URL.
    engine::PictureFit fit;
    Fingerprint bytes;
    engine::WeakRef<Texture2D> texture;
    bool fromFile = false;     ///< Its pixels can be let go of and read again.
    bool waits = false;        ///< A stand-in until there is room for its pixels.
    engine::PictureSize kept;  ///< Of its pixels, when it has them.
    int since = 0;             ///< The frame in which it took or let go of its pixels.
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

  void Add(Picture picture) {
    picture.since = engine::Time::frameCount();
    if (picture.fromFile) picture.texture.get()->WatchDrawing();
    m_pictures.push_back(std::move(picture));
  }

  /// Whether `needed` more bytes fit, once the pictures from files that nobody has seen for a while have
  /// let go of their pixels, those unseen for longest first.
  bool MakeRoom(std::size_t needed);

  /// A transparent texture of one pixel that takes the file's picture, kept at `kept`, when there is room
  /// for it; shared as the picture would be.
  engine::Ref<Texture2D> Wait(const std::string& path, const engine::PictureFit& fit, Fingerprint bytes,
                              engine::PictureSize kept) {
    auto stand = engine::New<Texture2D>(1, 1);
    stand->SetName(path);
    Add({path, fit, bytes, stand, true, true, kept});
    return stand;
  }

 private:
  /// A picture that has not been drawn for this many frames, about a second, may let go of its pixels.
  static constexpr int kUnseenFrames = 60;

  /// The frame in which it was last seen, or took its pixels, whichever came later.
  static int LastSeen(const Picture& picture) {
    return std::max(picture.texture.get()->seenFrame(), picture.since);
  }
  /// Drawn since it let go of its pixels, or since it began to wait for them.
  static bool IsAskedFor(const Picture& picture) {
    return picture.texture.get()->seenFrame() >= picture.since;
  }

  /// One a frame at most, so that a crowd of pictures coming back is spread over frames: the one drawn
  /// last of those without pixels, making room for it, or else the first that waits without having been
  /// drawn, when there is room for it.
  void GiveTheNextItsTurn();
  /// Reads the picture's file again, unless it has vanished or changed since: whoever reads that anew gets
  /// it anew.
  bool GivePixels(Picture& picture);

  std::vector<Picture> m_pictures;  ///< In the order that they were asked for.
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
  Held& pictures = engine::Slot<Held>();
  if (pictures.MakeRoom(needed)) return true;
  const std::size_t held = pictures.Bytes();
  engine::Log::Error(
      "Cannot load an image from {}: the pictures from servers hold {:.1f} MiB, and its {:.1f} MiB would "
      "pass "
      "the {:.0f} MiB that they may",
      source, held / kMebibyte, needed / kMebibyte, HELD_BYTES / kMebibyte);
  return false;
}

/// The room is judged from the header, so that a picture that would not fit is not decoded either. One read
/// from a cached file (`fromFile`) can let go of its pixels while it is out of sight.
Result DecodeWithin(std::string_view bytes, const std::string& source, Shown shown, bool fromFile) {
  // They count against the budget of servers' pictures, not against the script that happened to ask.
  const engine::ScriptCharge::Uncharged fromServer;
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
  held.Add({source, fit, print, texture, fromFile, false, {texture->width(), texture->height()}});
  return {std::move(texture), Outcome::Decoded, sent};
}

bool Held::MakeRoom(std::size_t needed) {
  std::size_t held = Bytes();
  const int unseenSince = engine::Time::frameCount() - kUnseenFrames;
  while (held + needed > HELD_BYTES) {
    Picture* oldest = nullptr;
    for (Picture& picture : m_pictures) {
      if (picture.fromFile && !picture.waits && picture.texture.get()->hasPixels() &&
          LastSeen(picture) < unseenSince && (!oldest || LastSeen(picture) < LastSeen(*oldest)))
        oldest = &picture;
    }
    if (!oldest) return false;
    Texture2D& texture = *oldest->texture.get();
    held -= texture.memorySize();
    texture.DropPixels();
    oldest->since = engine::Time::frameCount();
  }
  return true;
}

void Held::GiveTheNextItsTurn() {
  const engine::ScriptCharge::Uncharged fromServer;
  const std::size_t held = Bytes();
  std::optional<std::size_t> next;
  for (std::size_t i = 0; i < m_pictures.size(); ++i) {
    const Picture& picture = m_pictures[i];
    const Texture2D& texture = *picture.texture.get();
    if (!picture.fromFile || (!picture.waits && texture.hasPixels())) continue;
    if (IsAskedFor(picture)) {
      const Picture* chosen = next ? &m_pictures[*next] : nullptr;
      if (!chosen || !IsAskedFor(*chosen) || texture.seenFrame() > chosen->texture.get()->seenFrame())
        next = i;
    } else if (!next && picture.waits) {
      next = i;
    }
  }
  if (!next) return;
  // Making room lets go of pixels only: every picture stays where it is.
  Picture& picture = m_pictures[*next];
  const std::size_t needed = BytesOf(picture.kept);
  const bool hasRoom = IsAskedFor(picture) ? MakeRoom(needed) : held + needed <= HELD_BYTES;
  if (hasRoom && !GivePixels(picture)) m_pictures.erase(m_pictures.begin() + *next);
}

bool Held::GivePixels(Picture& picture) {
  const std::optional<std::string> bytes = io::TryReadFile(picture.source);
  if (!bytes || Fingerprint::Of(*bytes) != picture.bytes) return false;
  try {
    picture.texture.get()->SetPicture(engine::DecodePicture(*bytes, MAX_PIXELS, picture.fit));
  } catch (const std::exception& error) {
    engine::Log::Error("Cannot load an image from {}: {}", picture.source, error.what());
    io::RemoveFile(picture.source);
    return false;
  }
  picture.since = engine::Time::frameCount();
  picture.waits = false;
  return true;
}

}  // namespace

int IconSide() {
  const int shorter = std::min(engine::Screen::width(), engine::Screen::height());
  return std::clamp(ICON_SIDE * shorter / kDesignSide, ICON_SIDE, 2 * ICON_SIDE);
}

engine::Ref<Texture2D> Decode(std::string_view bytes, const std::string& url, Shown shown) {
  return DecodeWithin(bytes, url, shown, false).texture;
}

Decoded DecodeSayingWhy(std::string_view bytes, const std::string& url, Shown shown) {
  Result decoded = DecodeWithin(bytes, url, shown, false);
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
  const engine::ScriptCharge::Uncharged fromServer;
  const std::optional<std::string> bytes = io::TryReadFile(path);
  if (!bytes) return nullptr;
  Result read = DecodeWithin(*bytes, path, shown, true);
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
