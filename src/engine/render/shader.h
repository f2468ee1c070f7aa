#pragma once

#include <map>
#include <memory>

#include "engine/core/object.h"
#include "engine/render/shader_source.h"

namespace engine {

namespace gl {
class Program;
}

inline constexpr const char* kDefaultShaderName = "Sprites/Default";

/// A fragment shader with its properties and defaults. It is compiled when first drawn with, once for each
/// set of keywords; one that does not compile logs why and draws nothing.
class Shader : public Object {
 public:
  /// A compiled form, with the uniform location of each of the shader's properties.
  struct Variant {
    std::unique_ptr<gl::Program> program;
    std::vector<int> locations;
  };

  /// `fallbackName` serves when the text names none. Throws for a bad pragma or uniform.
  Shader(std::string_view text, const std::string& fallbackName);
  ~Shader() override;

  /// The engine's own shader of that name, else the built-in resource "Shaders/" + name, else a loaded shader
  /// that bears the name; nothing when there is none.
  static Ref<Shader> Find(std::string_view name);

  /// Whether it compiles.
  bool isSupported() { return Compiled({}) != nullptr; }
  int renderQueue() const { return m_source.queue; }
  const std::vector<ShaderProperty>& properties() const { return m_source.properties; }
  /// Null when the shader does not declare it.
  const ShaderSource& source() const { return m_source; }
  const ShaderProperty* FindProperty(std::string_view name) const;

  /// For the render module; null when it does not compile.
  const Variant* Compiled(const std::vector<std::string>& keywords);

  static void Describe(ClassBuilder<Shader>& type);

 private:
  ShaderSource m_source;
  std::map<std::vector<std::string>, Variant> m_variants;
};

}  // namespace engine
