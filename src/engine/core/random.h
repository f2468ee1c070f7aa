#pragma once

#include "engine/core/delegate.h"

namespace engine {

/// The run's source of chance: seeded by the system, unless a test takes it over.
namespace Random {

/// From 0 up to, but not including, 1. Every other draw is made from one of these.
double Value();

/// From `min` up to, but not including, `max`; `min` when they are equal.
int Range(int min, int max);
float Range(float min, float max);

void Seed(std::uint64_t seed);
/// Makes `Value` ask `source`; an empty one brings the generator back.
void SetSource(Delegate<double()> source);

}  // namespace Random
}  // namespace engine
