#pragma once

#include <cstdint>
#include <string>

namespace test {

/// Bytes without a pattern, so that a block in the wrong place shows. The same seed gives the same bytes.
std::string SampleBytes(size_t count, uint32_t seed = 1);

}  // namespace test
