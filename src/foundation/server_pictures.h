#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/render/picture.h"

namespace engine {
class Texture2D;
}  // namespace engine

/// Pictures that a server sends: promotion pictures, card icons, banners, web pictures. They are shown at
/// most at the size of a screen, so one of more pixels than a phone can hold is refused from its header,
/// before it is decoded, with one logged line that names where it came from. Each is kept at no more than
/// the size that it is shown at, one texture serves everyone who reads the same picture while it is alive,
/// and all of them that are held at once stay within `HELD_BYTES`, so that neither their size nor their
/// number can take the memory of the device.
namespace playpen::ServerPictures {

/// The area of 2048 x 2048: a screen of 2732 x 1536 fits, and decoded it takes 16 MiB.
inline constexpr long MAX_PIXELS = 2048L * 2048L;

/// How large a picture is shown, which bounds how many of its pixels are kept.
enum class Shown {
  AsIcon,    ///< Cards, icons and banners: scaled down, keeping their shape, to `IconSide()`.
  OnScreen,  ///< Interstitials, end cards, ad pictures: kept whole.
};

/// A card's icon is drawn about 200 px wide on a screen 768 px high, and proportionally larger on a larger
/// one: an icon, however long or narrow, keeps no side longer than this on such a screen.
inline constexpr int ICON_SIDE = 256;
/// The longest side that an icon keeps on this screen: `ICON_SIDE` for each 768 px of its shorter side, up
/// to twice that.
int IconSide();

/// What all the pictures from servers that are alive at once may take, in main memory and on the device
/// together, each texture counted once however many show it: about 90 icons on a phone. Room is made first
/// from the pictures read from cached files that nobody has seen for a second, which give up their pixels
/// until they are drawn again. A picture that would still pass it is refused, with the line logged, and its
/// file is kept.
inline constexpr std::size_t HELD_BYTES = std::size_t{48} << 20;

/// A texture of the picture that came from `url`, shared with whoever holds one of the same bytes; nothing,
/// with the line logged, for bytes that are not a picture, that hold too many pixels, or for which there is
/// no room left.
engine::Ref<engine::Texture2D> Decode(std::string_view bytes, const std::string& url, Shown shown);

/// A texture as `Decode` makes it; whether nothing came only for want of room (the picture is sound, and
/// can be decoded once others have gone); and the size that the picture's header gave, which tells the tiny
/// picture that a server sends when it has none however the kept one was scaled.
struct Decoded {
  engine::Ref<engine::Texture2D> texture;
  bool hadNoRoom = false;
  engine::PictureSize sent;
};
Decoded DecodeSayingWhy(std::string_view bytes, const std::string& url, Shown shown);

/// Whether a download kept as it came, in the file `path`, can be shown: a PNG or JPEG of no more than
/// MAX_PIXELS, as its header says. A refused file is deleted, with the line logged, naming `url`.
bool KeepDownload(const std::string& path, const std::string& url);

/// The cached file as a texture, shared as `Decode` shares; nothing when the file is missing. A file that
/// cannot be read as a picture, or holds too many pixels, is deleted, with the line logged, so that the next
/// fetch brings it again in place of its being shown as nothing for good. One for which there is no room is
/// kept. Shown as an icon, it then gives a transparent texture of one pixel that waits its turn.
///
/// Such a texture has its draws watched: after a second unseen it may give up its pixels, keeping its size,
/// when room is needed. One without its pixels that is drawn takes them from the file, the one drawn last
/// first, as soon as room can be made; one that waits and is not drawn takes them in the order of asking once
/// there is room. One whose file has vanished or changed stays without, for good: reading it anew gives a
/// new texture.
engine::Ref<engine::Texture2D> ReadCached(const std::string& path, Shown shown);

/// What the pictures from servers that are alive take now, counted as for `HELD_BYTES`.
std::size_t HeldBytes();

}  // namespace playpen::ServerPictures
