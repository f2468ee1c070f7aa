#pragma once

#include <gtest/gtest.h>

#include <vector>

namespace test {

/// The seed of a test's random choices. It is the same in every run, so that CI repeats itself, unless a run
/// asks for another with --gtest_random_seed.
inline unsigned RandomSeed(unsigned usual = 1) {
  return GTEST_FLAG_GET(random_seed) != 0 ? testing::UnitTest::GetInstance()->random_seed() : usual;
}

/// The seeds of a test that plays several: `usual` in every run, or the one that a run asks for with
/// --gtest_random_seed, alone.
inline std::vector<unsigned> RandomSeeds(std::vector<unsigned> usual) {
  if (GTEST_FLAG_GET(random_seed) != 0) return {RandomSeed()};
  return usual;
}

}  // namespace test
