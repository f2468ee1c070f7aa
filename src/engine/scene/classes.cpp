/*
 * Describes the scene module to the class registry: its object classes, the types that routines
 * wait for, two static groups and an enum. The describing functions only fill the builders that
 * they are given, and `RegisterSceneClasses` hands them over.
 */
#include "engine/scene/classes.h"

#include "engine/scene/component.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// Adds to `Object` the functions that need scenes, which keeps them out of the core module. With
// no class given, the searches answer an empty list and null.
void DescribeObjectInScenes(ClassBuilder<Object>& type) {
  type.Static("Instantiate", &InstantiateObject)
      .Defaults({nullptr, false})
      .Static("KeepAcrossScenes", &KeepAcrossScenes)
      .Static("FindObjectsOfType",
              [](const Class* wanted) {
                return wanted ? FindComponentsInScenes(*wanted) : std::vector<Ref<Component>>();
              })
      .Static("FindObjectOfType", [](const Class* wanted) {
        const auto found = wanted ? FindComponentsInScenes(*wanted) : std::vector<Ref<Component>>();
        // The first match wins, after the whole search has run.
        return found.empty() ? nullptr : found.front();
      });
}

void DescribeLayers(StaticBuilder& type) {
  type.Static("NameToLayer", &Layers::NameToLayer).Static("LayerToName", &Layers::LayerToName);
}

void DescribeScenes(StaticBuilder& type) {
  type.StaticProperty("Active", &Scenes::Active);
}

}  // namespace

void RegisterSceneClasses() {
  Register(DescribeObjectInScenes);
  Register<GameObject, Component, Transform, Scene, SceneAsset, SceneOperation, RoutineState>();
  Register<WaitForSeconds, WaitForSecondsRealtime, WaitForEndOfFrame, WaitForFixedUpdate>();
  RegisterStatic("Layers", DescribeLayers);
  RegisterStatic("Scenes", DescribeScenes);
  RegisterEnum<LoadSceneMode>({{"Single", LoadSceneMode::Single}, {"Additive", LoadSceneMode::Additive}});
}

}  // namespace engine
