/*
 * Registers what the render module offers by name: first its enums, then its classes, the static
 * Graphics and the importers. RegisterRenderClasses is the single entry point and runs these steps
 * in a fixed order.
 */
#include "engine/render/classes.h"

#include "engine/core/class.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/importers.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_layout.h"

namespace engine {
namespace {

// Each value is paired with its name by hand, since C++ keeps no enum names at run time. A value
// added to one of these enums needs an entry here too, or it stays unregistered.
void RegisterEnums() {
  RegisterEnum<CameraClearFlags>({{"SolidColor", CameraClearFlags::SolidColor},
                                  {"Depth", CameraClearFlags::Depth},
                                  {"Nothing", CameraClearFlags::Nothing}});
  RegisterEnum<FilterMode>({{"Point", FilterMode::Point},
                            {"Bilinear", FilterMode::Bilinear},
                            {"Trilinear", FilterMode::Trilinear}});
  RegisterEnum<TextureWrapMode>({{"Repeat", TextureWrapMode::Repeat}, {"Clamp", TextureWrapMode::Clamp}});
  RegisterEnum<TextureFormat>({{"RGB24", TextureFormat::RGB24},
                               {"RGBA32", TextureFormat::RGBA32},
                               {"ARGB32", TextureFormat::ARGB32}});
  RegisterEnum<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft},
                            {"UpperCenter", TextAnchor::UpperCenter},
                            {"UpperRight", TextAnchor::UpperRight},
                            {"MiddleLeft", TextAnchor::MiddleLeft},
                            {"MiddleCenter", TextAnchor::MiddleCenter},
                            {"MiddleRight", TextAnchor::MiddleRight},
                            {"LowerLeft", TextAnchor::LowerLeft},
                            {"LowerCenter", TextAnchor::LowerCenter},
                            {"LowerRight", TextAnchor::LowerRight}});
  RegisterEnum<TextOverflow>({{"Overflow", TextOverflow::Overflow},
                              {"Truncate", TextOverflow::Truncate},
                              {"Shrink", TextOverflow::Shrink}});
}

}  // namespace

void RegisterRenderClasses() {
  // Enums come ahead of the classes whose properties use them; CameraClearFlags, for one, is the
  // type of Camera's clearFlags.
  RegisterEnums();
  Register<Texture, Texture2D, RenderTexture, Sprite, Mesh, Shader, Material, Font>();
  Register<Camera, Renderer, SpriteRenderer, MeshFilter, MeshRenderer, SkinnedMeshRenderer>();
  // Graphics gets its name and its Describe function passed explicitly, while the classes above
  // are given as types alone.
  RegisterStatic("Graphics", Graphics::Describe);
  RegisterRenderImporters();
}

}  // namespace engine
