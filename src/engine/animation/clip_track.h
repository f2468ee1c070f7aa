#pragma once

#include <optional>

#include "engine/animation/curve.h"
#include "engine/animation/keys.h"
#include "engine/scene/component.h"

namespace engine {

/// One property of one child over time.
class ClipTrack {
 public:
  /// Throws for an unknown class or property, and for values that do not fit it.
  ClipTrack(JsonReader& reader, const Json& json);

  /// The time of its last key.
  float end() const;

  /// The component or object below `root` that it animates; nothing when that is missing.
  Ref<Object> FindTarget(const GameObject& root) const;
  /// For messages: `the SpriteWidget of "Arm/Hand"`.
  std::string DescribeTarget() const;

  void Apply(Object& target, float time) const;

 private:
  void ChooseProperty(const std::string& property);
  const Type& keyType() const;
  bool isNumber() const;
  void WriteNumber(void* self, float number) const;
  void WriteBlend(void* self, const KeyTimes::Span& span) const;

  std::string m_path;
  const Class* m_class = &ClassOf<Transform>();
  const Member* m_member = nullptr;
  std::optional<int> m_part;  ///< Which float of a vector or a colour, when it is only one.
  KeyTimes m_times;
  std::vector<Any> m_values;
  std::optional<AnimationCurve> m_curve;
};

}  // namespace engine
