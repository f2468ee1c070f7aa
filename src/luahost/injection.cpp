/*
 * Describes the injection records and their shared container to the class registry, so that
 * templates can fill them and scripts can read them by field name.
 */
#include "luahost/injection.h"

namespace playpen {

void Injection::Describe(ClassBuilder<Injection>& type) {
  // `remark` and the value fields go by the registry's default access, while `name` is a property
  // with its access spelled out.
  type.Field("remark", &Injection::remark)
      .Property("name", &Injection::name, &Injection::SetName, kSaved | kScript)
      .Field("valueType", &Injection::valueType)
      .Field("objValue", &Injection::objValue)
      .Field("listObjValue", &Injection::listObjValue)
      .Field("strValue", &Injection::strValue)
      .Field("intValue", &Injection::intValue)
      .Field("floatValue", &Injection::floatValue)
      .Field("vec2Value", &Injection::vec2Value)
      .Field("vec3Value", &Injection::vec3Value)
      .Field("listStrValue", &Injection::listStrValue)
      .Field("atlasValue", &Injection::atlasValue)
      .Field("aniCurve", &Injection::aniCurve);
}

void SceneInjections::Describe(ClassBuilder<SceneInjections>& type) {
  type.Field("variables", &SceneInjections::variables);
}

void RegisterInjections() {
  using enum Injection::ValueType;
  Register<Injection, SceneInjections>();
  // The names are paired with the enumerators by hand, so a new `ValueType` needs an entry here
  // too. The enumerators have implicit values, from `FloatValue` as 0 to `ListObjectValue` as 8,
  // and inserting one in the middle shifts those after it.
  RegisterEnum<Injection::ValueType>({{"FloatValue", FloatValue},
                                      {"IntValue", IntValue},
                                      {"StringValue", StringValue},
                                      {"Vector2Value", Vector2Value},
                                      {"Vector3Value", Vector3Value},
                                      {"AtlasValue", AtlasValue},
                                      {"AniCurveValue", AniCurveValue},
                                      {"ObjectValue", ObjectValue},
                                      {"ListObjectValue", ListObjectValue}});
}

}  // namespace playpen
