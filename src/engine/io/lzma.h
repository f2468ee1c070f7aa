#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "engine/io/file.h"

/// Single streams in the .lzma layout: 5 bytes of coder properties, the unpacked length as 8 bytes
/// (little-endian), the stream. Damage, an early end and a broken limit are thrown as std::runtime_error.
namespace engine::io {

inline constexpr int64_t kNoSizeLimit = std::numeric_limits<int64_t>::max();

std::string LzmaCompress(std::string_view bytes);
std::string LzmaDecompress(std::string_view packed, int64_t sizeLimit = kNoSizeLimit);

/// Unpacks a file block by block. `sink` never gets more than `sizeLimit` bytes, and may throw to stop.
void LzmaDecompressFile(const std::string& path, const ByteSink& sink, int64_t sizeLimit = kNoSizeLimit);

}  // namespace engine::io
