/*
 * Fills a string from a seeded minstd_rand, keeping the low byte of each number.
 */
#include "support/sample_bytes.h"

#include <random>

namespace test {

std::string SampleBytes(size_t count, uint32_t seed) {
  std::minstd_rand generator(seed);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator());
  return bytes;
}

}  // namespace test
