/*
 * Turns a list of keys into ordered times and hands each value on in the same order, so that the
 * indices from `Locate` also fit the values that the caller collects.
 */
#include "engine/animation/keys.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/io/json_record.h"

namespace engine {

void KeyTimes::Read(JsonReader& reader, const Json& keys, const std::function<void(const Json&)>& readValue) {
  if (keys.items().empty()) keys.ThrowExpected("a list of keys");
  for (std::size_t i = 0; i < keys.size(); ++i) {
    reader.At(i, [&] {
      m_keys.push_back(ReadKey(reader, keys[i]));
      readValue(keys[i][1]);
    });
  }
}

KeyTimes::Key KeyTimes::ReadKey(JsonReader& reader, const Json& json) const {
  const std::size_t parts = json.items().size();
  if (parts != 2 && parts != 3) json.ThrowExpected("[time, value] or [time, value, ease]");
  Key key{.time = json.items().front().AsFloat(), .step = json[2] == Json("Step")};
  // `end()` is the time of the last key stored so far, or 0 before the first, so equal times pass
  // and negative ones throw.
  if (!std::isfinite(key.time) || key.time < end()) throw JsonError("keys must be in order of time, from 0");
  if (parts == 3 && !key.step) reader.Read(json[2], key.ease);
  return key;
}

KeyTimes::Span KeyTimes::Locate(float time) const {
  const auto next = std::partition_point(
      m_keys.begin(), m_keys.end(), [&](const Key& key) { return key.time <= time + Clock::kTolerance; });
  if (next == m_keys.begin()) return {0, 0, 0};
  const std::size_t from = next - m_keys.begin() - 1;
  const Key& key = m_keys[from];
  if (next == m_keys.end() || key.step) return {from, from, 0};
  // The divisor is above zero, since `next` lies beyond the tolerance and `key` does not. With
  // keys at 1 and 3, time 2 gives 0.5 before easing. The clamp catches a time just short of `key`.
  return {from, from + 1, tween::Evaluate(key.ease, Clamp01((time - key.time) / (next->time - key.time)))};
}

}  // namespace engine
