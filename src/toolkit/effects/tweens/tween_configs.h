#pragma once

#include "engine/animation/particle_emitter.h"
#include "engine/tween/ease.h"
#include "foundation/vocabulary.h"

// Values that designers set in scenes for scripts to read. What they mean is the scripts' business.

namespace playpen {

/// One tween step with its sound and particles.
class LuaSingleTweenConfigBase : public Component {
 public:
  class LuaSingleTweenParticleConifg : public Record {
   public:
    Ref<engine::ParticleEmitter> m_particle;
    std::string m_particlePath;
    Ref<GameObject> m_particleParent;
    std::string m_soundKey;
    bool m_useDefinePosition = false;
    Vector2 m_particlePositionX;
    Vector2 m_particlePositionY;
    float m_particleDestroyDuration = -1;

    static void Describe(ClassBuilder<LuaSingleTweenParticleConifg>& type);
  };

  Vector3 m_vector3{1.25f};
  float m_duration = 0;
  engine::Ease m_ease = engine::Ease::Linear;
  float m_delay = 0;
  std::string m_soundKey;
  std::vector<Ref<LuaSingleTweenParticleConifg>> m_particle;

  static void Describe(ClassBuilder<LuaSingleTweenConfigBase>& type);
};

/// A tween setting with a name.
class ToLuaGameConfig : public Record {
 public:
  float index = 0;
  float tweenTime = 0;
  float tweenDelayTime = 0;
  engine::Ease tweenEase = engine::Ease::Linear;

  static void Describe(ClassBuilder<ToLuaGameConfig>& type);
};

class ToLuaGameConfigList : public Component {
 public:
  std::vector<Ref<ToLuaGameConfig>> m_configList;

  /// The first of exactly that name.
  Ref<ToLuaGameConfig> GetFromName(std::string_view name) const;
  /// By position, from 0; the entries' own `index` plays no part.
  Ref<ToLuaGameConfig> GetFromIndex(int index) const;

  static void Describe(ClassBuilder<ToLuaGameConfigList>& type);
};

class TweenConfig : public Record {
 public:
  float time = 0;
  engine::Ease ease = engine::Ease::Unset;
  float delay = 0;

  static void Describe(ClassBuilder<TweenConfig>& type);
};

class TweenConfigArray : public Component {
 public:
  std::vector<Ref<TweenConfig>> m_configArray;

  /// From 0; nothing outside the array.
  Ref<TweenConfig> GetFromArray(int index) const;

  static void Describe(ClassBuilder<TweenConfigArray>& type);
};

}  // namespace playpen
