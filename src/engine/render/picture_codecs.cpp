/*
 * Turns PNG and JPEG bytes into pictures and pictures into PNG bytes, through libpng's simplified
 * interface and libjpeg. The first bytes choose the decoder. Both decoders then take the same
 * path: read the header, check its size before reserving memory for pixels, stop there if only the
 * header was wanted, else decode to RGBA with the bottom row first and shrink the result to the
 * fit. libpng reports failure by return value and libjpeg by a callback that jumps; both are
 * turned into `std::runtime_error` here.
 */
#include <png.h>

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE.
#include <stdexcept>

#include <fmt/core.h>

#include <jpeglib.h>

#include "engine/render/picture.h"

namespace engine {
namespace {

constexpr std::string_view kPngSignature = "\x89PNG";
constexpr std::string_view kJpegSignature = "\xFF\xD8";

// The sides are checked first, which bounds the product at 8192 * 8192 = 67108864, so it cannot
// overflow even a 32-bit `long`.
void CheckPixels(long width, long height, long maxPixels) {
  CheckPictureSize(width, height);
  if (width * height > maxPixels) {
    throw std::runtime_error(
        fmt::format("the picture has {} x {} pixels, more than the {} allowed", width, height, maxPixels));
  }
}

/// libpng's description of one picture. A negative stride makes it take the rows bottom first.
struct PngImage : png_image {
  PngImage() : png_image{} { version = PNG_IMAGE_VERSION; }
  // Runs on each way out, also when a check throws or only the header was read, and so releases
  // what libpng still holds.
  ~PngImage() { png_image_free(this); }

  // Depends on `format` and `width`, so set both first: 100 pixels of RGBA give -400.
  png_int_32 BottomUpStride() const { return -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(*this)); }

  void Check(int succeeded) const {
    if (!succeeded) throw std::runtime_error(std::string("Bad PNG picture: ") + message);
  }
};

/// The picture itself when it already has that size.
Picture Shrunk(Picture picture, PictureSize size) {
  if (size == PictureSize{picture.width, picture.height}) return picture;
  return ShrinkPicture(picture, size);
}

/// What the header says, and the pixels unless only the header was asked for.
struct Decoded {
  PictureSize size;
  Picture picture;
};

Decoded DecodePng(std::string_view bytes, long maxPixels, PictureFit fit, bool headerOnly) {
  PngImage image;
  image.Check(png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()));
  CheckPixels(image.width, image.height, maxPixels);
  const PictureSize size{static_cast<int>(image.width), static_cast<int>(image.height)};
  if (headerOnly) return {size, {}};
  // Set after the header is read, because that call fills in the file's own format; the pixels are
  // then converted to four bytes, the layout of `Color32`.
  image.format = PNG_FORMAT_RGBA;
  // Makes libpng take 16-bit samples as sRGB when the file does not state their encoding, instead
  // of as linear light.
  image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
  Picture picture(image.width, image.height);
  image.Check(png_image_finish_read(&image, nullptr, picture.pixels.data(), image.BottomUpStride(), nullptr));
  // `size` stays that of the header, even when the picture is shrunk.
  return {size, Shrunk(std::move(picture), fit.Of(size))};
}

/// libjpeg reports errors by a long jump, so its calls are made where nothing needs destroying.
class JpegDecoder {
 public:
  JpegDecoder() {
    // libjpeg's create call keeps `err` and `client_data`, so both can be set before it, and
    // errors inside it already reach `Fail`. The state points into this object, which therefore
    // must not be copied or moved.
    m_state.err = jpeg_std_error(&m_errors);
    m_state.client_data = this;
    m_errors.error_exit = Fail;
    // Data that ends early or is corrupt is a mere warning (level -1), which would yield grey pixels.
    m_errors.emit_message = [](j_common_ptr state, int level) {
      // Levels from 0 up are trace messages and are dropped.
      if (level < 0) Fail(state);
    };
  }
  // Harmless before `ReadHeader` has created the decoder, since the state starts zeroed and then
  // holds no memory manager.
  ~JpegDecoder() { jpeg_destroy_decompress(&m_state); }

  Decoded Decode(std::string_view bytes, long maxPixels, PictureFit fit, bool headerOnly) {
    Check(ReadHeader(bytes));
    CheckPixels(m_state.image_width, m_state.image_height, maxPixels);
    const PictureSize size{static_cast<int>(m_state.image_width), static_cast<int>(m_state.image_height)};
    if (headerOnly) return {size, {}};
    const PictureSize kept = fit.Of(size);
    Check(Scale(size, kept));
    Picture picture(static_cast<int>(m_state.output_width), static_cast<int>(m_state.output_height));
    Check(ReadRows(picture));
    return {size, Shrunk(std::move(picture), kept)};
  }

 private:
  // libjpeg requires that its error handler does not return. The jump is valid only while the
  // function that called `setjmp` still runs, so each step that calls libjpeg sets `m_failure`
  // anew and answers false when jumped to.
  static void Fail(j_common_ptr state) {
    std::longjmp(static_cast<JpegDecoder*>(state->client_data)->m_failure, 1);
  }

  bool ReadHeader(std::string_view bytes) {
    if (setjmp(m_failure)) return false;
    jpeg_create_decompress(&m_state);
    // The source reads from `bytes` without copying, so they must outlive `ReadRows`.
    jpeg_mem_src(&m_state, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&m_state, TRUE);
    return true;
  }

  /// Lets the decoder itself divide the sides by up to 8 where that still leaves the picture as large as
  /// `kept`, which spares memory and time; the rest is left to shrinking.
  bool Scale(PictureSize size, PictureSize kept) {
    if (setjmp(m_failure)) return false;
    constexpr unsigned kMostDivided = 8;
    unsigned divisor = kMostDivided;
    // Rounds up, as libjpeg does. For 4000 x 3000 kept at 900 x 675, 8 gives 500 x 375, too small,
    // and 4 gives 1000 x 750, which is enough; `Shrunk` does the rest.
    const auto isLargeEnough = [&](unsigned by) {
      return (size.width + by - 1) / by >= static_cast<unsigned>(kept.width) &&
             (size.height + by - 1) / by >= static_cast<unsigned>(kept.height);
    };
    while (divisor > 1 && !isLargeEnough(divisor)) divisor /= 2;
    m_state.scale_num = 1;
    m_state.scale_denom = divisor;
    m_state.out_color_space = JCS_EXT_RGBA;
    // Fills in `output_width` and `output_height`, by which `Decode` sizes the picture before any
    // row is read.
    jpeg_calc_output_dimensions(&m_state);
    return true;
  }

  bool ReadRows(Picture& picture) {
    if (setjmp(m_failure)) return false;
    jpeg_start_decompress(&m_state);
    // JPEG rows arrive top first, so they fill the picture from its last row down to row 0.
    for (int y = picture.height - 1; y >= 0; --y) {
      JSAMPROW row = &picture.At(0, y).r;
      jpeg_read_scanlines(&m_state, &row, 1);
    }
    return true;
  }

  void Check(bool succeeded) {
    if (succeeded) return;
    char message[JMSG_LENGTH_MAX];
    // The error's code and parameters stay in `m_errors` after the jump, so the text can still be
    // made here, outside libjpeg's calls, where throwing is allowed.
    m_errors.format_message(reinterpret_cast<j_common_ptr>(&m_state), message);
    throw std::runtime_error(std::string("Bad JPEG picture: ") + message);
  }

  jpeg_decompress_struct m_state{};
  jpeg_error_mgr m_errors{};
  std::jmp_buf m_failure;
};

std::vector<std::uint8_t> WithoutAlpha(const Picture& picture) {
  std::vector<std::uint8_t> channels(picture.pixels.size() * 3);
  std::uint8_t* next = channels.data();
  for (const Color32& pixel : picture.pixels) {
    *next++ = pixel.r;
    *next++ = pixel.g;
    *next++ = pixel.b;
  }
  return channels;
}

Decoded Decode(std::string_view bytes, long maxPixels, PictureFit fit, bool headerOnly) {
  if (bytes.starts_with(kPngSignature)) return DecodePng(bytes, maxPixels, fit, headerOnly);
  if (bytes.starts_with(kJpegSignature)) return JpegDecoder().Decode(bytes, maxPixels, fit, headerOnly);
  throw std::runtime_error("Not a PNG or JPEG picture");
}

}  // namespace

Picture DecodePicture(std::string_view bytes, long maxPixels, PictureFit fit) {
  return Decode(bytes, maxPixels, fit, false).picture;
}

PictureSize CheckPictureHeader(std::string_view bytes, long maxPixels) {
  // The fit is left at its default, since a header-only read returns before using it.
  return Decode(bytes, maxPixels, {}, true).size;
}

std::string EncodePng(const Picture& picture, bool withAlpha) {
  PngImage image;
  image.width = picture.width;
  image.height = picture.height;
  image.format = withAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  image.flags = PNG_IMAGE_FLAG_FAST;  // Pictures are saved in the middle of a frame.

  const std::vector<std::uint8_t> opaque = withAlpha ? std::vector<std::uint8_t>() : WithoutAlpha(picture);
  const void* rows = withAlpha ? static_cast<const void*>(picture.pixels.data()) : opaque.data();
  // An upper bound, so one write is enough. The call replaces `size` with the bytes really
  // written, to which the string is then cut.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  std::string bytes(size, '\0');
  image.Check(
      png_image_write_to_memory(&image, bytes.data(), &size, 0, rows, image.BottomUpStride(), nullptr));
  bytes.resize(size);
  return bytes;
}

}  // namespace engine
