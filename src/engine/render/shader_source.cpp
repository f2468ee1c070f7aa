#include "engine/render/shader_source.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "engine/render/shader.h"

namespace engine {
namespace {

using Kind = ShaderProperty::Kind;
using Words = std::vector<std::string_view>;
using Value = std::array<float, 4>;

template <class T>
struct Named {
  std::string_view name;
  T value;
};

constexpr Value kWhite = {1, 1, 1, 1};
constexpr Named<Value> kPlainTextures[] = {
    {"white", kWhite}, {"black", {0, 0, 0, 1}}, {"clear", {0, 0, 0, 0}}};

constexpr Named<Kind> kUniformTypes[] = {{"int", Kind::Int},      {"float", Kind::Float},
                                         {"vec2", Kind::Vector2}, {"vec3", Kind::Vector3},
                                         {"vec4", Kind::Vector4}, {"sampler2D", Kind::Texture}};

constexpr Named<BlendFactor> kBlendFactors[] = {{"Zero", BlendFactor::Zero},
                                                {"One", BlendFactor::One},
                                                {"DstColor", BlendFactor::DstColor},
                                                {"SrcColor", BlendFactor::SrcColor},
                                                {"OneMinusDstColor", BlendFactor::OneMinusDstColor},
                                                {"SrcAlpha", BlendFactor::SrcAlpha},
                                                {"OneMinusSrcColor", BlendFactor::OneMinusSrcColor},
                                                {"DstAlpha", BlendFactor::DstAlpha},
                                                {"OneMinusDstAlpha", BlendFactor::OneMinusDstAlpha},
                                                {"SrcAlphaSaturate", BlendFactor::SrcAlphaSaturate},
                                                {"OneMinusSrcAlpha", BlendFactor::OneMinusSrcAlpha}};

constexpr std::string_view kFragmentPrelude = R"(precision highp float;
in vec2 uv;
in vec4 color;
out vec4 fragColor;
#line 1
)";

// The `set` numbers are positions in the enums of render_state.h: in "Sprites/Mask",
// `_StencilComp` 8 is `Always` and `_StencilOp` 2 is `Replace`.
constexpr Named<std::string_view> kEngineShaders[] = {
    {"Sprites/Default", R"(
      uniform sampler2D _MainTex;
      void main() { fragColor = texture(_MainTex, uv) * color; })"},
    {"Sprites/Plain", "void main() { fragColor = color; }"},
    {"Sprites/Untinted", R"(
      uniform sampler2D _MainTex;
      void main() { fragColor = texture(_MainTex, uv); })"},
    {"Sprites/Premultiplied", R"(
      #pragma blend One OneMinusSrcAlpha
      uniform sampler2D _MainTex;
      void main() { fragColor = texture(_MainTex, uv) * vec4(color.rgb * color.a, color.a); })"},
    {"Sprites/Additive", R"(
      #pragma blend SrcAlpha One
      uniform sampler2D _MainTex;
      void main() { fragColor = texture(_MainTex, uv) * color; })"},
    {"Sprites/Mask", R"(
      #pragma set _ColorWrite 0
      #pragma set _StencilComp 8
      #pragma set _StencilOp 2
      uniform sampler2D _MainTex;
      uniform float _Cutoff = 0.5;
      void main() {
        if (texture(_MainTex, uv).a < _Cutoff) discard;
        fragColor = color;
      })"},
    {"Unlit/Texture", R"(
      #pragma queue 2000
      #pragma blend One Zero
      #pragma set _ZWrite 1
      uniform sampler2D _MainTex;
      void main() { fragColor = vec4(texture(_MainTex, uv).rgb * color.rgb, 1.0); })"},
};

template <class T, std::size_t N>
T Lookup(const Named<T> (&table)[N], std::string_view name, std::string_view what) {
  const auto* found = std::ranges::find(table, name, &Named<T>::name);
  if (found == std::end(table)) throw std::runtime_error(fmt::format("unknown {} \"{}\"", what, name));
  return found->value;
}

/// Splits at blanks and at the punctuation of a declaration.
Words SplitWords(std::string_view line) {
  // `uniform vec4 _Tint = vec4(1, 0, 0, 1);` becomes uniform, vec4, _Tint, vec4, 1, 0, 0, 1. The
  // words are views into the line and must not outlive its text.
  constexpr std::string_view kSeparators = " \t\r=(),;";
  Words words;
  for (auto start = line.find_first_not_of(kSeparators); start != line.npos;) {
    const auto end = line.find_first_of(kSeparators, start);
    words.push_back(line.substr(start, end - start));
    // After the last word `end` may be `npos`; the search then finds nothing and the loop ends.
    start = line.find_first_not_of(kSeparators, end);
  }
  return words;
}

float Number(std::string_view word) {
  float number = 0;
  // Only the start of the word has to be a number: "0.5f" reads as 0.5.
  if (std::from_chars(word.data(), word.data() + word.size(), number).ec != std::errc()) {
    throw std::runtime_error(fmt::format("\"{}\" is not a number", word));
  }
  return number;
}

// A known name is replaced where it stands, so each name occurs once and the properties keep their
// order.
void Declare(ShaderSource& source, std::string_view name, Kind kind, Value value) {
  const auto known = std::ranges::find(source.properties, name, &ShaderProperty::name);
  if (known == source.properties.end()) {
    source.properties.push_back({std::string(name), kind, value});
  } else {
    *known = {std::string(name), kind, value};
  }
}

void ReadPragma(ShaderSource& source, const Words& words) {
  // Stored as the enum's number in the first component: `One` is 1 and `OneMinusSrcAlpha` is 10.
  const auto factor = [](std::string_view word) {
    return Value{static_cast<float>(Lookup(kBlendFactors, word, "blend factor"))};
  };
  // Spans the line from the third word to the end of the last, so a name keeps the blanks and
  // commas inside it.
  const auto rest = [&] { return std::string(words[2].begin(), words.back().end()); };
  if (words.size() >= 3 && words[1] == "name") {
    source.name = rest();
  } else if (words.size() >= 3 && words[1] == "from") {
    const Ref<Shader> base = Shader::Find(rest());
    if (!base) throw std::runtime_error(fmt::format("unknown shader \"{}\"", rest()));
    // Replaces everything read so far, including the name and body. Lines after it add to the base
    // shader or override it.
    source = base->source();
  } else if (words.size() == 3 && words[1] == "queue") {
    // Clamped before the conversion, since converting a float beyond the range of `int` is
    // undefined.
    source.queue = static_cast<int>(std::clamp<double>(Number(words[2]), 0, 1e6));
  } else if (words.size() == 4 && words[1] == "blend") {
    Declare(source, "_SrcBlend", Kind::State, factor(words[2]));
    Declare(source, "_DstBlend", Kind::State, factor(words[3]));
  } else if (words.size() == 4 && words[1] == "set") {
    // A declared property keeps its kind, so setting `_Cutoff` after `uniform float _Cutoff`
    // leaves it a float. A uniform line that follows the `set` replaces the value again.
    const auto known = std::ranges::find(source.properties, words[2], &ShaderProperty::name);
    Declare(source, words[2], known == source.properties.end() ? Kind::State : known->kind,
            {Number(words[3])});
  } else {
    throw std::runtime_error(
        "a pragma is `from NAME`, `name NAME`, `queue NUMBER`, `blend SOURCE DESTINATION` or "
        "`set PROPERTY NUMBER`");
  }
}

/// Reads `uniform TYPE NAME [= DEFAULT];` and answers it without the default, which GLSL ES does not allow.
std::string ReadUniform(ShaderSource& source, const Words& words) {
  if (words.size() < 3) throw std::runtime_error("a uniform needs a type and a name");
  const Kind kind = Lookup(kUniformTypes, words[1], "uniform type");
  // Without a default, textures and `_Color` are white, which leaves a product unchanged; others
  // are zero.
  Value value = kind == Kind::Texture || words[2] == "_Color" ? kWhite : Value{};
  if (words.size() > 3 && kind == Kind::Texture) {
    value = Lookup(kPlainTextures, words[3], "plain texture");
  } else if (words.size() > 3) {
    const std::size_t first = words.size() > 4 ? 4 : 3;  // A vector's numbers follow its type.
    // The last number fills the remaining components: `vec3(1, 2, 3)` gives 1, 2, 3, 3, and both
    // `0.5` and `vec4(0.5)` give 0.5 four times.
    for (std::size_t i = 0; i < value.size(); ++i)
      value[i] = Number(words[std::min(first + i, words.size() - 1)]);
  }
  Declare(source, words[2], kind, value);
  // The semicolon is put back because splitting removed it.
  return fmt::format("uniform {} {};", words[1], words[2]);
}

void ReadLine(ShaderSource& source, std::string_view line) {
  // The comment is cut off only for splitting; a line that passes through keeps it.
  const Words words = SplitWords(line.substr(0, line.find("//")));
  if (!words.empty() && words[0] == "#pragma") {
    ReadPragma(source, words);
  } else if (!words.empty() && words[0] == "uniform") {
    source.body += ReadUniform(source, words);
  } else {
    source.body += line;
  }
  source.body += '\n';
}

}  // namespace

// Its outputs `uv` and `color` must match the inputs in `kFragmentPrelude`. The tint `_Color` is
// applied here, so fragment shaders receive it within `color`.
const char* const kVertexShader = R"(#version 300 es
layout(location = 0) in vec4 vertexPosition;
layout(location = 1) in vec2 vertexUv;
layout(location = 2) in vec4 vertexColor;
uniform mat4 viewProjection;
uniform vec4 _Color;
out vec2 uv;
out vec4 color;
void main() {
  gl_Position = viewProjection * vertexPosition;
  uv = vertexUv;
  color = vertexColor * _Color;
})";

ShaderSource ShaderSource::Parse(std::string_view text) {
  ShaderSource source;
  // These two come first and exist even if the text names neither. Only the properties are
  // declared: a shader that samples `_MainTex` still needs the uniform in its text.
  Declare(source, "_MainTex", Kind::Texture, kWhite);
  Declare(source, "_Color", Kind::Vector4, kWhite);
  for (int number = 1; !text.empty(); ++number) {
    const std::string_view line = text.substr(0, text.find('\n'));
    try {
      ReadLine(source, line);
    } catch (const std::runtime_error& error) {
      throw std::runtime_error(fmt::format("line {}: {}", number, error.what()));
    }
    // The extra 1 skips the line break. A last line without one has none to skip, and removing
    // more than is left would be undefined.
    text.remove_prefix(std::min(line.size() + 1, text.size()));
  }
  return source;
}

std::string ShaderSource::Fragment(const std::vector<std::string>& keywords) const {
  // GLSL ES requires the version line first; a keyword `GLOW` then adds `#define GLOW 1`.
  std::string text = "#version 300 es\n";
  for (const std::string& keyword : keywords) text += fmt::format("#define {} 1\n", keyword);
  return text.append(kFragmentPrelude).append(body);
}

// An unknown name gives an empty view, on which `LoadBuiltIn` turns to the resources.
std::string_view EngineShaderText(std::string_view name) {
  const auto* found = std::ranges::find(kEngineShaders, name, &Named<std::string_view>::name);
  return found == std::end(kEngineShaders) ? std::string_view() : found->value;
}

}  // namespace engine
