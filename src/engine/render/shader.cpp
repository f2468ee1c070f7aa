/*
 * Finds shaders by name and compiles them on demand. Constructing one parses its text and
 * registers it under its name; `Find` searches the built-in shaders first and that register
 * second. `Compiled` keeps one variant for each list of keywords.
 */
#include "engine/render/shader.h"

#include <algorithm>

#include "engine/asset/resources.h"
#include "engine/core/class.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/gl/backend.h"

namespace engine {
namespace {

// `builtIn` holds strong references and keeps its shaders alive; `loaded` holds weak ones, so a
// shader there can go away.
struct KnownShaders {
  std::map<std::string, Ref<Shader>, std::less<>> builtIn;
  std::map<std::string, WeakRef<Shader>, std::less<>> loaded;
};

Ref<Shader> LoadBuiltIn(const std::string& name) {
  const std::string_view text = EngineShaderText(name);
  return text.empty() ? Resources::Load<Shader>("Shaders/" + name) : New<Shader>(text, name);
}

}  // namespace

Shader::Shader(std::string_view text, const std::string& fallbackName) : m_source(ShaderSource::Parse(text)) {
  SetName(m_source.name.empty() ? fallbackName : m_source.name);
  Slot<KnownShaders>().loaded[name()] = this;
}

Shader::~Shader() = default;

Ref<Shader> Shader::Find(std::string_view name) {
  KnownShaders& known = Slot<KnownShaders>();
  const std::string key(name);
  Ref<Shader>& builtIn = known.builtIn[key];
  if (!builtIn) builtIn = LoadBuiltIn(key);
  return builtIn ? builtIn : known.loaded[key].Lock();
}

const ShaderProperty* Shader::FindProperty(std::string_view name) const {
  const auto found = std::ranges::find(m_source.properties, name, &ShaderProperty::name);
  return found == m_source.properties.end() ? nullptr : &*found;
}

const Shader::Variant* Shader::Compiled(const std::vector<std::string>& keywords) {
  // The entry is made before compiling, so a failure is logged once and later calls answer null at
  // once. The order of keywords matters: {A, B} and {B, A} are two variants.
  const auto [entry, isNew] = m_variants.try_emplace(keywords);
  Variant& variant = entry->second;
  if (isNew) {
    try {
      variant.program = std::make_unique<gl::Program>(kVertexShader, m_source.Fragment(keywords));
      for (const ShaderProperty& property : properties())
        variant.locations.push_back(variant.program->Location(property.name));
    } catch (const std::runtime_error& error) {
      Log::Error("The shader \"{}\" does not compile: {}", name(), error.what());
    }
  }
  return variant.program ? &variant : nullptr;
}

void Shader::Describe(ClassBuilder<Shader>& type) {
  type.Static("Find", &Shader::Find)
      .Property("isSupported", &Shader::isSupported)
      .Property("renderQueue", &Shader::renderQueue);
}

}  // namespace engine
