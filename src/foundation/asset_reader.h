#pragma once

#include <string>

#include "engine/asset/resources.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace playpen {

/// Finds one configuration asset among the built-in resources, preferring its sub-game variant.
/// `Reader` is the deriving class, which names the two.
template <class Reader, class Asset>
class IScriptableObjectReader : public engine::Object {
 public:
  virtual std::string ScriptableObjectAssetNameInResources() const = 0;
  virtual std::string SubGameScriptableObjectAssetNameInResources() const = 0;

  /// The first asset found stays in use for the run. While there is none, every call logs an error.
  static engine::Ref<Asset> ScriptableObject() {
    engine::Ref<Asset>& asset = engine::Slot<Held>().asset;
    if (asset) return asset;

    const auto reader = engine::New<Reader>();
    const std::string defaultName = reader->ScriptableObjectAssetNameInResources();
    asset = engine::Resources::Load<Asset>(reader->SubGameScriptableObjectAssetNameInResources());
    if (!asset) asset = engine::Resources::Load<Asset>(defaultName);
    if (!asset) engine::Log::Error("Resources 资源目录中无法找到 配置文件 -> " + defaultName);
    return asset;
  }

 private:
  struct Held {
    engine::Ref<Asset> asset;
  };
};

}  // namespace playpen
