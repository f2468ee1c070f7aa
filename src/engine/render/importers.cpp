/*
 * Turns project files into render objects, with one import function registered for each type and
 * its extensions. A picture file is registered twice, as a texture and as a sprite: the sprite
 * import asks the same file for its texture, and both read the same settings beside it. Materials
 * and meshes are filled from their saved fields, with extra steps for shader names and triangle
 * indices. RegisterRenderImporters has to run before these files can be imported through the
 * registry.
 */
#include "engine/render/importers.h"

#include "engine/asset/importer.h"
#include "engine/render/font.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"

namespace engine {
namespace {

/// The ".meta" file beside a picture.
struct PictureSettings {
  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Clamp;
  bool mipmaps = false;
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = kDefaultPixelsPerUnit;
  Vector4 border;
  std::vector<Vector2> vertices;
  std::vector<int> triangles;

  static void Describe(ClassBuilder<PictureSettings>& type) {
    type.Field("filterMode", &PictureSettings::filterMode)
        .Field("wrapMode", &PictureSettings::wrapMode)
        .Field("mipmaps", &PictureSettings::mipmaps)
        .Field("pivot", &PictureSettings::pivot)
        .Field("pixelsPerUnit", &PictureSettings::pixelsPerUnit)
        .Field("border", &PictureSettings::border)
        .Field("vertices", &PictureSettings::vertices)
        .Field("triangles", &PictureSettings::triangles);
  }
};

Ref<Texture2D> ImportTexture(const AssetFile& file) {
  const auto settings = file.Settings<PictureSettings>();
  auto texture = New<Texture2D>(DecodePicture(file.ReadBytes()), settings.mipmaps);
  texture->SetFilterMode(settings.filterMode);
  texture->SetWrapMode(settings.wrapMode);
  return texture;
}

Ref<Sprite> ImportSprite(const AssetFile& file) {
  const auto settings = file.Settings<PictureSettings>();
  auto sprite = New<Sprite>(file.As<Texture2D>(), std::nullopt, settings.pivot, settings.pixelsPerUnit,
                            settings.border);
  // The triangles alone decide: vertices given without triangles are ignored and the sprite keeps
  // the geometry it was built with.
  if (!settings.triangles.empty()) sprite->OverrideGeometry(settings.vertices, settings.triangles);
  return sprite;
}

Ref<Shader> ImportShader(const AssetFile& file) {
  return New<Shader>(file.ReadBytes(), "");
}

/// A material's "shader" is a shader's name, or a project path like any other reference.
Ref<Material> ImportMaterial(const AssetFile& file) {
  Json json = file.ReadJson();
  auto material = New<Material>();
  const std::string shaderName = json["shader"].StringOr("");
  // "Sprites/Default" is looked up by name here, while a value starting with "Assets/" stays in
  // the JSON for the reader to resolve as a reference.
  if (!shaderName.empty() && !shaderName.starts_with("Assets/")) {
    const Ref<Shader> shader = Shader::Find(shaderName);
    if (!shader) throw Error("there is no shader named \"" + shaderName + "\"");
    material->SetShader(shader);
    // Material also describes "shader" as a saved property, so a name left here would be read as a
    // reference.
    json.Remove("shader");
  }
  file.Reader().Read(json, *material);
  return material;
}

Ref<Mesh> ImportMesh(const AssetFile& file) {
  auto mesh = New<Mesh>();
  file.ReadInto(*mesh);
  // Checked only after the whole file is read, because the indices can be judged only against the
  // final vertex count.
  CheckTriangles(mesh->triangles(), mesh->vertices().size());
  return mesh;
}

Ref<Font> ImportFontFile(const AssetFile& file) {
  return Font::FromFile(file.ReadBytes());
}

}  // namespace

void RegisterRenderImporters() {
  RegisterImporter<Texture2D>({".png", ".jpg", ".jpeg"}, ImportTexture);
  RegisterImporter<Sprite>({".png", ".jpg", ".jpeg"}, ImportSprite);
  RegisterImporter<Shader>({".shader"}, ImportShader);
  RegisterImporter<Material>({".mat"}, ImportMaterial);
  RegisterImporter<Mesh>({".mesh"}, ImportMesh);
  RegisterImporter<Font>({".ttf", ".otf"}, ImportFontFile);
  RegisterJsonImporter<Font>(".font");
}

}  // namespace engine
