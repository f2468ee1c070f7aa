#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/render_state.h"

namespace engine {

/// A material property that a shader declares, with its default.
struct ShaderProperty {
  enum class Kind { State, Int, Float, Vector2, Vector3, Vector4, Texture };

  std::string name;
  Kind kind = Kind::Float;
  std::array<float, 4> value{};  ///< For a texture, the colour that stands in while none is set.
};

/// A ".shader" file taken apart; docs/content/drawing.md describes the format.
struct ShaderSource {
  /// Throws `std::runtime_error`, naming the line, for a bad pragma or uniform.
  static ShaderSource Parse(std::string_view text);

  /// The whole fragment shader, with each keyword defined as a macro.
  std::string Fragment(const std::vector<std::string>& keywords) const;

  std::string name;
  int queue = kTransparentQueue;
  std::vector<ShaderProperty> properties;  ///< "_MainTex" and "_Color" come first.
  std::string body;
};

/// The one vertex shader, which every fragment shader is linked with.
extern const char* const kVertexShader;

/// The text of the engine's own shader of that name, or an empty one.
std::string_view EngineShaderText(std::string_view name);

}  // namespace engine
