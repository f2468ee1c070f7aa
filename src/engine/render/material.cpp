/*
 * Stores a material's property values by name and answers lookups from them first, then from what
 * the shader declares. Floats, colors and textures have a map each; integers go through the floats
 * and vectors through the colors. The shader may be unset, in which case the first lookup that
 * needs it finds the default one and keeps it. Keywords form a sorted list without duplicates,
 * which the binary searches depend on. The render state is worked out from named properties on
 * each call.
 */
#include "engine/render/material.h"

#include <algorithm>
#include <cctype>

#include "engine/core/class.h"
#include "engine/core/runtime.h"

namespace engine {
namespace {

/// Whole numbers beyond this are not exact as floats.
constexpr float kLargestInt = 1 << 24;

// Holds the one material that defaultMaterial() creates on first use and then hands to every
// caller, so a change to it shows wherever it is used.
struct SharedMaterials {
  Ref<Material> standard;
};

template <class Map>
void Store(Map& map, std::string_view name, typename Map::mapped_type value) {
  // Looked up first, so that changing a value builds no string.
  auto found = map.find(name);
  // A new name gets an empty entry first, so that both cases end in the same assignment below.
  if (found == map.end()) found = map.try_emplace(std::string(name)).first;
  found->second = std::move(value);
}

// Accepts "FOG_2" but not "2FOG", "A-B" or an empty word. The letters are taken as unsigned char
// because the cctype functions are undefined for negative values.
bool IsIdentifier(const std::string& word) {
  const auto allowed = [](unsigned char letter) { return std::isalnum(letter) || letter == '_'; };
  return !word.empty() && !std::isdigit(static_cast<unsigned char>(word[0])) &&
         std::ranges::all_of(word, allowed);
}

}  // namespace

Material::Material(Ref<Shader> shader) : m_shader(std::move(shader)) {
  if (m_shader) SetName(m_shader->name());
}

Ref<Material> Material::defaultMaterial() {
  Ref<Material>& standard = Slot<SharedMaterials>().standard;
  if (!standard) standard = New<Material>(Shader::Find(kDefaultShaderName));
  return standard;
}

Ref<Material> Material::Copy() const {
  auto copy = New<Material>(m_shader);
  // The constructor has just named the copy after its shader, so the name is set afterwards.
  copy->SetName(name());
  copy->CopyPropertiesFromMaterial(*this);
  return copy;
}

// The maps are replaced, not merged: a property set only on this material is lost. The raw queue
// is copied, so a material that follows its shader's queue goes on doing so with its own shader.
void Material::CopyPropertiesFromMaterial(const Material& other) {
  m_renderQueue = other.m_renderQueue;
  m_floats = other.m_floats;
  m_colors = other.m_colors;
  m_textures = other.m_textures;
  m_keywords = other.m_keywords;
}

Ref<Shader> Material::shader() const {
  // The result is kept in a mutable member, so this const getter can change the material. After
  // SetShader(nullptr) the next call falls back to the default again.
  if (!m_shader) m_shader = Shader::Find(kDefaultShaderName);
  return m_shader;
}

int Material::renderQueue() const {
  // Every negative queue, not just -1, means that the shader's queue applies.
  return m_renderQueue >= 0 ? m_renderQueue : shader()->renderQueue();
}

bool Material::HasProperty(std::string_view name) const {
  // Values set here are tried first, so the shader is looked up only when none of the maps has the
  // name.
  return m_floats.contains(name) || m_colors.contains(name) || m_textures.contains(name) ||
         shader()->FindProperty(name);
}

float Material::GetFloat(std::string_view name) const {
  if (const auto found = m_floats.find(name); found != m_floats.end()) return found->second;
  const ShaderProperty* declared = shader()->FindProperty(name);
  // A float is the first of the four numbers a shader property declares; an undeclared name gives
  // 0.
  return declared ? declared->value[0] : 0;
}

void Material::SetFloat(std::string_view name, float value) {
  Store(m_floats, name, value);
}

int Material::GetInt(std::string_view name) const {
  const float value = GetFloat(name);
  // The test comes before the cast because converting a float outside int's range is undefined.
  // NaN fails it too and gives 0. The cast drops the fraction: 2.9 becomes 2 and -2.9 becomes -2.
  return std::abs(value) <= kLargestInt ? static_cast<int>(value) : 0;
}

Color Material::GetColor(std::string_view name) const {
  if (const auto found = m_colors.find(name); found != m_colors.end()) return found->second;
  const ShaderProperty* declared = shader()->FindProperty(name);
  if (!declared) return kClear;
  const auto [r, g, b, a] = declared->value;
  return {r, g, b, a};
}

void Material::SetColor(std::string_view name, const Color& color) {
  Store(m_colors, name, color);
}

Vector4 Material::GetVector(std::string_view name) const {
  // Vectors live in the color map, so a color and a vector set under one name overwrite each
  // other.
  const auto [x, y, z, w] = GetColor(name);
  return {x, y, z, w};
}

void Material::SetVector(std::string_view name, Vector4 vector) {
  SetColor(name, {vector.x, vector.y, vector.z, vector.w});
}

Ref<Texture> Material::GetTexture(std::string_view name) const {
  const auto found = m_textures.find(name);
  // Unlike numbers and colors, an unset texture gives null here even when the shader declares the
  // property.
  return found == m_textures.end() ? nullptr : found->second;
}

void Material::SetTexture(std::string_view name, Ref<Texture> texture) {
  Store(m_textures, name, std::move(texture));
}

void Material::SetShaderKeywords(std::vector<std::string> keywords) {
  // Going through EnableKeyword filters, sorts and removes duplicates: {"B", "A", "B", "2X"} ends
  // as {"A", "B"}. The parameter is a copy, so the material's own list can be passed despite the
  // clearing.
  m_keywords.clear();
  for (const std::string& keyword : keywords) EnableKeyword(keyword);
}

void Material::EnableKeyword(const std::string& keyword) {
  if (!IsIdentifier(keyword) || IsKeywordEnabled(keyword)) return;
  // Kept in order, so that one set of keywords is compiled once.
  m_keywords.insert(std::ranges::lower_bound(m_keywords, keyword), keyword);
}

void Material::DisableKeyword(const std::string& keyword) {
  std::erase(m_keywords, keyword);
}

bool Material::IsKeywordEnabled(const std::string& keyword) const {
  return std::ranges::binary_search(m_keywords, keyword);
}

RenderState Material::renderState() const {
  RenderState state;
  // A field keeps RenderState's default unless the material or its shader has the property. The
  // number is cast to the field's type without checking that it names a known value.
  const auto read = [this]<class T>(std::string_view name, T& value) {
    if (HasProperty(name)) value = static_cast<T>(GetInt(name));
  };
  read("_SrcBlend", state.source);
  read("_DstBlend", state.destination);
  read("_StencilComp", state.stencilTest);
  read("_StencilRef", state.stencilReference);
  read("_StencilOp", state.stencilPass);
  read("_ZWrite", state.writeDepth);
  read("_ZTest", state.testDepth);
  read("_ColorWrite", state.writeColor);
  return state;
}

void Material::Describe(ClassBuilder<Material>& type) {
  // The three maps are only saved; scripts reach their contents through the Get and Set methods.
  // The lambdas pick one of the SetColor overloads.
  constexpr Use kBoth = kSaved | kScript;
  type.Constructor<Ref<Shader>>()
      .Constructor([](const Material& original) { return original.Copy(); })
      .Property("shader", &Material::shader, &Material::SetShader, kBoth)
      .Property("renderQueue", &Material::renderQueue, &Material::SetRenderQueue, kBoth)
      .Property("shaderKeywords", &Material::shaderKeywords, &Material::SetShaderKeywords, kBoth)
      .Field("floats", &Material::m_floats, kSaved)
      .Field("colors", &Material::m_colors, kSaved)
      .Field("textures", &Material::m_textures, kSaved)
      .Property(
          "color", &Material::color, [](Material& material, Color color) { material.SetColor(color); }, kBoth)
      .Property("mainTexture", &Material::mainTexture, &Material::SetMainTexture, kBoth)
      .Method("HasProperty", &Material::HasProperty)
      .Method("GetFloat", &Material::GetFloat)
      .Method("SetFloat", &Material::SetFloat)
      .Method("GetInt", &Material::GetInt)
      .Method("SetInt", &Material::SetInt)
      .Method("GetColor", &Material::GetColor)
      .Method("SetColor",
              [](Material& material, std::string name, Color color) { material.SetColor(name, color); })
      .Method("GetVector", &Material::GetVector)
      .Method("SetVector", &Material::SetVector)
      .Method("GetTexture", &Material::GetTexture)
      .Method("SetTexture", &Material::SetTexture)
      .Method("EnableKeyword", &Material::EnableKeyword)
      .Method("DisableKeyword", &Material::DisableKeyword)
      .Method("IsKeywordEnabled", &Material::IsKeywordEnabled)
      .Method("CopyPropertiesFromMaterial", &Material::CopyPropertiesFromMaterial);
}

}  // namespace engine
