/*
 * Registers the tween settings of a scene under fixed names, and finds single entries of their
 * lists for scripts. The Describe functions pair those names with members, while the three lookups
 * hand their list to a shared helper and change nothing. The record types also register a
 * constructor without arguments, which the component types do not.
 */
#include "toolkit/effects/tweens/tween_configs.h"

#include "toolkit/effects/element_at.h"

namespace playpen {

Ref<ToLuaGameConfig> ToLuaGameConfigList::GetFromName(std::string_view name) const {
  return ElementNamed(m_configList, name);
}

// ElementAt also serves TweenConfigArray::GetFromArray, so an index outside the list is treated
// alike in both.
Ref<ToLuaGameConfig> ToLuaGameConfigList::GetFromIndex(int index) const {
  return ElementAt(m_configList, index);
}

Ref<TweenConfig> TweenConfigArray::GetFromArray(int index) const {
  return ElementAt(m_configArray, index);
}

// The strings are what the outside goes by, so they follow the members' spelling letter for
// letter, and changing one changes the name that outside data has to use.
void LuaSingleTweenConfigBase::LuaSingleTweenParticleConifg::Describe(
    ClassBuilder<LuaSingleTweenParticleConifg>& type) {
  type.Constructor<>()
      .Field("m_particle", &LuaSingleTweenParticleConifg::m_particle)
      .Field("m_particlePath", &LuaSingleTweenParticleConifg::m_particlePath)
      .Field("m_particleParent", &LuaSingleTweenParticleConifg::m_particleParent)
      .Field("m_soundKey", &LuaSingleTweenParticleConifg::m_soundKey)
      .Field("m_useDefinePosition", &LuaSingleTweenParticleConifg::m_useDefinePosition)
      .Field("m_particlePositionX", &LuaSingleTweenParticleConifg::m_particlePositionX)
      .Field("m_particlePositionY", &LuaSingleTweenParticleConifg::m_particlePositionY)
      .Field("m_particleDestroyDuration", &LuaSingleTweenParticleConifg::m_particleDestroyDuration);
}

// Here m_particle is a list of the records described above; inside such a record the same name
// stands for a single emitter.
void LuaSingleTweenConfigBase::Describe(ClassBuilder<LuaSingleTweenConfigBase>& type) {
  type.Field("m_vector3", &LuaSingleTweenConfigBase::m_vector3)
      .Field("m_duration", &LuaSingleTweenConfigBase::m_duration)
      .Field("m_ease", &LuaSingleTweenConfigBase::m_ease)
      .Field("m_delay", &LuaSingleTweenConfigBase::m_delay)
      .Field("m_soundKey", &LuaSingleTweenConfigBase::m_soundKey)
      .Field("m_particle", &LuaSingleTweenConfigBase::m_particle);
}

void ToLuaGameConfig::Describe(ClassBuilder<ToLuaGameConfig>& type) {
  type.Constructor<>()
      .Property("name", &ToLuaGameConfig::name, &ToLuaGameConfig::SetName, kSaved | kScript)
      .Field("index", &ToLuaGameConfig::index)
      .Field("tweenTime", &ToLuaGameConfig::tweenTime)
      .Field("tweenDelayTime", &ToLuaGameConfig::tweenDelayTime)
      .Field("tweenEase", &ToLuaGameConfig::tweenEase);
  // The same members once more, under capitalised names. Both spellings reach one value, so what
  // is written through tweenTime is read back through TweenTime.
  type.Property("Name", &ToLuaGameConfig::name, &ToLuaGameConfig::SetName)
      .Field("Index", &ToLuaGameConfig::index, kScript)
      .Field("TweenTime", &ToLuaGameConfig::tweenTime, kScript)
      .Field("TweenDelayTime", &ToLuaGameConfig::tweenDelayTime, kScript)
      .Field("TweenEase", &ToLuaGameConfig::tweenEase, kScript);
}

void ToLuaGameConfigList::Describe(ClassBuilder<ToLuaGameConfigList>& type) {
  type.Field("m_configList", &ToLuaGameConfigList::m_configList)
      .Method("GetFromName", &ToLuaGameConfigList::GetFromName)
      .Method("GetFromIndex", &ToLuaGameConfigList::GetFromIndex);
}

// An ease that nobody chose stays Unset here, not Linear as in ToLuaGameConfig, so a reader can
// tell it from a deliberate Linear.
void TweenConfig::Describe(ClassBuilder<TweenConfig>& type) {
  type.Constructor<>()
      .Field("time", &TweenConfig::time)
      .Field("ease", &TweenConfig::ease)
      .Field("delay", &TweenConfig::delay);
}

void TweenConfigArray::Describe(ClassBuilder<TweenConfigArray>& type) {
  type.Field("m_configArray", &TweenConfigArray::m_configArray)
      .Method("GetFromArray", &TweenConfigArray::GetFromArray);
}

}  // namespace playpen
