#pragma once

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/ease.h"

namespace engine {

class Json;
class JsonReader;

/// When the keys of one value lie, and how the way from each to the next is eased.
class KeyTimes {
 public:
  /// A moment between two keys. Outside the keys, both are the nearest one.
  struct Span {
    std::size_t from;
    std::size_t to;
    float blend;
  };

  /// Reads `[[time, value, ease], ...]` and hands each value to `readValue`. Throws for bad keys, or none.
  void Read(JsonReader& reader, const Json& keys, const std::function<void(const Json&)>& readValue);

  bool empty() const { return m_keys.empty(); }
  /// The time of the last key.
  float end() const { return empty() ? 0 : m_keys.back().time; }

  /// There must be a key.
  Span Locate(float time) const;

 private:
  struct Key {
    float time = 0;
    Ease ease = Ease::Linear;
    bool step = false;
  };

  Key ReadKey(JsonReader& reader, const Json& json) const;

  std::vector<Key> m_keys;
};

/// A value over time.
template <class T>
struct Keys {
  KeyTimes times;
  std::vector<T> values;

  bool empty() const { return values.empty(); }

  T Blended(float time) const {
    const KeyTimes::Span span = times.Locate(time);
    return LerpUnclamped(values[span.from], values[span.to], span.blend);
  }

  const T& Stepped(float time) const { return values[times.Locate(time).from]; }
};

}  // namespace engine
