#pragma once

#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace engine {

/// A shader with values for its named properties. What is not set has the shader's default. `RenderState`
/// lists the properties that steer blending, depth and stencil. "_Color" tints whatever is drawn.
class Material : public Object {
 public:
  /// Without a shader it draws with "Sprites/Default".
  explicit Material(Ref<Shader> shader = nullptr);

  /// The shared material of sprites and of the UI.
  static Ref<Material> defaultMaterial();

  /// A new material with the same name, shader, properties, keywords and queue.
  Ref<Material> Copy() const;
  /// Takes over all but the name and the shader.
  void CopyPropertiesFromMaterial(const Material& other);

  Ref<Shader> shader() const;
  void SetShader(Ref<Shader> shader) { m_shader = std::move(shader); }

  int renderQueue() const;
  /// -1 goes back to the shader's.
  void SetRenderQueue(int queue) { m_renderQueue = queue; }

  /// "_Color"
  Color color() const { return GetColor("_Color"); }
  void SetColor(const Color& color) { SetColor("_Color", color); }
  /// "_MainTex"
  Ref<Texture> mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(Ref<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }

  /// Whether the shader declares it or it has been set.
  bool HasProperty(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  int GetInt(std::string_view name) const;
  void SetInt(std::string_view name, int value) { SetFloat(name, value); }
  Color GetColor(std::string_view name) const;
  void SetColor(std::string_view name, const Color& color);
  Vector4 GetVector(std::string_view name) const;
  void SetVector(std::string_view name, Vector4 vector);
  Ref<Texture> GetTexture(std::string_view name) const;
  void SetTexture(std::string_view name, Ref<Texture> texture);

  /// Each is defined as a macro when the shader is compiled. What is not a C identifier is left out.
  const std::vector<std::string>& shaderKeywords() const { return m_keywords; }
  void SetShaderKeywords(std::vector<std::string> keywords);
  void EnableKeyword(const std::string& keyword);
  void DisableKeyword(const std::string& keyword);
  bool IsKeywordEnabled(const std::string& keyword) const;

  RenderState renderState() const;

  static void Describe(ClassBuilder<Material>& type);

 private:
  template <class T>
  using ByName = std::map<std::string, T, std::less<>>;

  mutable Ref<Shader> m_shader;
  int m_renderQueue = -1;
  ByName<float> m_floats;
  ByName<Color> m_colors;  ///< And vectors.
  ByName<Ref<Texture>> m_textures;
  std::vector<std::string> m_keywords;
};

}  // namespace engine
