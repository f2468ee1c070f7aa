#pragma once

#include "foundation/vocabulary.h"

/// Draws between two bounds that a scene gives as a pair. Their signs and their order do not matter.
namespace playpen::RandomRange {

/// One of 101 evenly spaced values, both bounds included.
float GetRandomFloatNumber(Vector2 range);
/// Between the bounds without their fractions, both included.
int GetRandomIntNumber(Vector2 range);

/// A draw when `random` is set, and else the first bound.
float Seconds(Vector2 range, bool random);
int Count(Vector2 range, bool random);

/// Gives a component's scripts the two draws.
template <class T>
ClassBuilder<T>& Describe(ClassBuilder<T>& type) {
  return type.Method("GetRandomFloatNumber", [](T&, Vector2 range) { return GetRandomFloatNumber(range); })
      .Method("GetRandomIntNumber", [](T&, Vector2 range) { return GetRandomIntNumber(range); });
}

}  // namespace playpen::RandomRange
