#pragma once

#include "engine/animation/curve.h"
#include "foundation/vocabulary.h"

namespace playpen {

/// A value that a template hands to a behaviour's script, under the record's name. The script gets the whole
/// record, and reads the field that `valueType` names.
struct Injection : Record {
  enum class ValueType {
    FloatValue,
    IntValue,
    StringValue,
    Vector2Value,
    Vector3Value,
    AtlasValue,
    AniCurveValue,
    ObjectValue,
    ListObjectValue,
  };

  std::string remark;  ///< For whoever edits the template.
  ValueType valueType = ValueType::FloatValue;
  Ref<Object> objValue;
  std::vector<Ref<Object>> listObjValue;
  std::string strValue;
  int intValue = 0;
  float floatValue = 0;
  Vector2 vec2Value;
  Vector3 vec3Value;
  std::vector<std::string> listStrValue;
  Ref<Object> atlasValue;
  engine::AnimationCurve aniCurve;

  static void Describe(ClassBuilder<Injection>& type);
};

/// Injections that several behaviours share.
class SceneInjections : public Component {
 public:
  std::vector<Ref<Injection>> variables;

  static void Describe(ClassBuilder<SceneInjections>& type);
};

void RegisterInjections();

}  // namespace playpen
