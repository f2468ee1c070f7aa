#include "content/packs/scene_config.h"

#include "foundation/simple_json.h"

namespace playpen {
namespace {

template <class T>
ClassBuilder<T>& DescribeAxes(ClassBuilder<T>& type) {
  return type.Field("x", [](T& value) -> float& { return value.x; })
      .Field("y", [](T& value) -> float& { return value.y; })
      .Field("z", [](T& value) -> float& { return value.z; });
}

}  // namespace

bool SceneConfig::Load(const std::string& fileName) {
  return Take(SimpleJsonReader::ReadFromFile<SceneConfigData>(fileName));
}

bool SceneConfig::LoadFromString(const std::string& text) {
  return Take(SimpleJsonReader::ReadFromString<SceneConfigData>(text));
}

bool SceneConfig::Take(const Ref<SceneConfigData>& read) {
  if (read) Data = read;
  return static_cast<bool>(read);
}

bool SceneConfig::Save(const std::string& fileName) const {
  return SimpleJsonWriter::WriteToFile(*Data, fileName);
}

std::string SceneConfig::GetSceneConfigPath(const std::string& scenePath) {
  return scenePath + "Config" + EXTENSION_NAME;
}

void SceneConfigData::Vector3::Describe(ClassBuilder<Vector3>& type) {
  DescribeAxes(type);
}

void SceneConfigData::Quaternion::Describe(ClassBuilder<Quaternion>& type) {
  DescribeAxes(type).Field("w", [](Quaternion& value) -> float& { return value.w; });
}

void SceneConfigData::SceneObject::Describe(ClassBuilder<SceneObject>& type) {
  type.Field("AssetName", &SceneObject::AssetName)
      .Field("Position", &SceneObject::Position)
      .Field("Scale", &SceneObject::Scale)
      .Field("Rotation", &SceneObject::Rotation)
      .Field("ParentName", &SceneObject::ParentName);
}

void SceneConfigData::Describe(ClassBuilder<SceneConfigData>& type) {
  type.Field("LevelName", &SceneConfigData::LevelName).Field("SceneObjects", &SceneConfigData::SceneObjects);
}

}  // namespace playpen
