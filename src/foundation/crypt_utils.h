#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace playpen {

/// The checksums that the app compares and stores.
namespace CryptUtils {

/// How a text is turned into bytes. ASCII writes "?" for every character that it lacks.
enum class Encoding { UTF8, ASCII };

/// 32 upper-case hexadecimal characters.
std::string Md5(std::string_view bytes);
std::string Md5(std::string_view text, Encoding encoding);

/// Throws engine::io::FileError when the file cannot be read.
std::string Md5FromFile(const std::string& filePath);

/// The standard CRC-32; negative when its top bit is set.
int32_t CRC32(std::string_view bytes);

}  // namespace CryptUtils
}  // namespace playpen
