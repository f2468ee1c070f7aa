#pragma once

#include <string>
#include <string_view>

#include "engine/core/object.h"

namespace engine {
class Texture2D;
}  // namespace engine

/// Pictures that a server sends: promotion pictures, card icons, banners, web pictures. They are shown at
/// most at the size of a screen, so one of more pixels than a phone can hold is refused from its header,
/// before it is decoded, with one logged line that names where it came from.
namespace playpen::ServerPictures {

/// The area of 2048 x 2048: a screen of 2732 x 1536 fits, and decoded it takes 16 MiB.
inline constexpr long MAX_PIXELS = 2048L * 2048L;

/// A new texture of the picture that came from `url`; nothing, with the line logged, for bytes that are not a
/// picture or that hold too many pixels.
engine::Ref<engine::Texture2D> Decode(std::string_view bytes, const std::string& url);

/// Whether a download kept as it came, in the file `path`, can be shown: a PNG or JPEG of no more than
/// MAX_PIXELS, as its header says. A refused file is deleted, with the line logged, naming `url`.
bool KeepDownload(const std::string& path, const std::string& url);

/// The cached file as a new texture; nothing when the file is missing. A file that cannot be read as a
/// picture, or holds too many pixels, is deleted, with the line logged, so that the next fetch brings it
/// again in place of its being shown as nothing for good.
engine::Ref<engine::Texture2D> ReadCached(const std::string& path);

}  // namespace playpen::ServerPictures
