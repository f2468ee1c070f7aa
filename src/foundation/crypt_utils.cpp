/*
 * Computes MD5 and CRC-32 checksums through the engine's digest functions, first reducing the text
 * to ASCII where the caller asks for that.
 */
#include "foundation/crypt_utils.h"

#include "engine/io/digest.h"

namespace playpen::CryptUtils {
namespace {

std::string ToAscii(std::string_view text) {
  constexpr uint8_t kFirstContinuationByte = 0x80;
  constexpr uint8_t kFirstLeadByte = 0xC0;
  std::string ascii;
  for (const uint8_t byte : text) {
    if (byte < kFirstContinuationByte) ascii += static_cast<char>(byte);
    // One "?" stands for a whole character: "é" is the bytes C3 A9, where C3 writes it and A9 is
    // skipped.
    if (byte >= kFirstLeadByte) ascii += '?';
  }
  return ascii;
}

}  // namespace

std::string Md5(std::string_view bytes) {
  return engine::io::Md5(bytes);
}

std::string Md5(std::string_view text, Encoding encoding) {
  return encoding == Encoding::ASCII ? Md5(ToAscii(text)) : Md5(text);
}

std::string Md5FromFile(const std::string& filePath) {
  return engine::io::Md5OfFile(filePath);
}

int32_t CRC32(std::string_view bytes) {
  // The bits are kept, so FFFFFFFF becomes -1.
  return static_cast<int32_t>(engine::io::Crc32(bytes));
}

}  // namespace playpen::CryptUtils
