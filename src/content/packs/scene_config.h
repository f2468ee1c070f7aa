#pragma once

#include "foundation/vocabulary.h"

namespace playpen {

/// Which assets stand where in a scene.
struct SceneConfigData : Record {
  // Stored as objects with named components, where the engine's own types are stored as arrays.
  struct Vector3 : engine::Vector3 {
    Vector3(engine::Vector3 value = {}) : engine::Vector3(value) {}
    static void Describe(ClassBuilder<Vector3>& type);
  };

  struct Quaternion : engine::Quaternion {
    Quaternion(engine::Quaternion value = {}) : engine::Quaternion(value) {}
    static void Describe(ClassBuilder<Quaternion>& type);
  };

  struct SceneObject {
    std::string AssetName;
    Vector3 Position;
    Vector3 Scale;
    Quaternion Rotation;
    std::string ParentName;

    static void Describe(ClassBuilder<SceneObject>& type);
  };

  std::string LevelName;
  std::vector<SceneObject> SceneObjects;

  static void Describe(ClassBuilder<SceneConfigData>& type);
};

/// The file that a scene's `SceneConfigPath` names.
struct SceneConfig {
  static constexpr char EXTENSION_NAME[] = ".txt";

  Ref<SceneConfigData> Data = New<SceneConfigData>();

  /// False, with `Data` unchanged, when there is nothing readable.
  bool Load(const std::string& fileName);
  bool LoadFromString(const std::string& text);
  bool Save(const std::string& fileName) const;

  static std::string GetSceneConfigPath(const std::string& scenePath);

 private:
  bool Take(const Ref<SceneConfigData>& read);
};

}  // namespace playpen
