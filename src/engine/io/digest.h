#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// Checksums. Those of files read a block at a time, and throw FileError.
namespace engine::io {

/// Two upper-case hexadecimal digits for each byte.
std::string ToHex(std::string_view bytes);

/// The MD5 digest as 32 upper-case hexadecimal digits.
std::string Md5(std::string_view bytes);
std::string Md5OfFile(const std::string& path);

/// The standard CRC-32. To go on from earlier bytes, pass their CRC as `before`.
uint32_t Crc32(std::string_view bytes, uint32_t before = 0);
uint32_t Crc32OfFile(const std::string& path);

}  // namespace engine::io
