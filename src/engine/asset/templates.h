#pragma once

#include "engine/asset/importer.h"
#include "engine/scene/scene.h"

// Templates and scenes from their files; see docs/content/templates.md.

namespace engine {

Ref<GameObject> ImportTemplate(const AssetFile& file);
Ref<SceneAsset> ImportScene(const AssetFile& file);

/// Whether a game object or a component could be a `type`.
bool IsPartOfTemplates(const Class& type);

/// What "Body/Arm" or "Body/Arm:Hinge" names below `root`: the object where `wanted` allows that, else its
/// first component that fits. Nothing when there is none.
Ref<Object> FindInTemplate(const GameObject& root, std::string_view path, const Class& wanted);

}  // namespace engine
