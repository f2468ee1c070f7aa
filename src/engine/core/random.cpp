/*
 * Draws random numbers from a generator kept per run, or from a source put in its place.
 */
#include "engine/core/random.h"

#include <random>

#include "engine/core/runtime.h"

namespace engine {
namespace {

struct Dice {
  std::mt19937_64 generator{std::random_device()()};
  Delegate<double()> source;
};

}  // namespace

double Random::Value() {
  Dice& dice = Slot<Dice>();
  // The top 53 bits fit a double exactly, so even the largest draw stays below 1.
  return dice.source ? dice.source() : static_cast<double>(dice.generator() >> 11) * 0x1p-53;
}

int Random::Range(int min, int max) {
  // The span is computed in double because `max - min` can overflow an int.
  return static_cast<int>(min + static_cast<std::int64_t>(Value() * (static_cast<double>(max) - min)));
}

float Random::Range(float min, float max) {
  return min + static_cast<float>(Value()) * (max - min);
}

void Random::Seed(std::uint64_t seed) {
  Slot<Dice>().generator.seed(seed);
}

void Random::SetSource(Delegate<double()> source) {
  Slot<Dice>().source = std::move(source);
}

}  // namespace engine
