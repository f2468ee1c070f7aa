#pragma once

#include <gtest/gtest.h>

namespace test {

/// The seed of a test's random choices. It is the same in every run, so that CI repeats itself, unless a run
/// asks for another with --gtest_random_seed.
inline unsigned RandomSeed(unsigned usual = 1) {
  return GTEST_FLAG_GET(random_seed) != 0 ? testing::UnitTest::GetInstance()->random_seed() : usual;
}

}  // namespace test
