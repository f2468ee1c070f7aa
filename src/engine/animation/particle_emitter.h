#pragma once

#include "engine/render/renderer.h"

namespace engine {

struct ParticleBurst {
  float time = 0;  ///< Within each round.
  int count = 0;

  static void Describe(ClassBuilder<ParticleBurst>& type);
};

/// Throws small pictures about in the plane of its object. A pair of numbers is a range to draw from.
class ParticleEmitter : public Renderer {
 public:
  /// Without one, the material's own, or else a soft dot.
  Ref<Texture> texture;
  /// Starts whenever the component is enabled.
  bool playOnAwake = true;
  bool loop = true;
  float duration = 5;  ///< Of one round.
  float rate = 10;     ///< Particles each second.
  std::vector<ParticleBurst> bursts;
  int maxParticles = 1000;

  Vector2 lifetime{1, 1};
  Vector2 speed{1, 1};
  Vector2 size{1, 1};
  Vector2 spin;          ///< Degrees each second.
  float direction = 90;  ///< The middle of the fan that particles leave in.
  float spread = 360;
  float radius = 0;  ///< Of the disc that they start from.
  Vector2 gravity;
  std::vector<Color> colors;  ///< Each particle takes one; white when there are none.
  // Factors that are reached at the end of a particle's life.
  Color endColor = kWhite;
  float endSize = 1;

  /// Goes on after a pause, and starts a round after a stop.
  void Play(bool withChildren = true);
  /// Ends the emitting; the particles that are alive live on.
  void Stop(bool withChildren = true);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);

  /// Steps by hand, from the start if `restart` is set, and leaves the emitter paused.
  void Simulate(float seconds, bool withChildren = true, bool restart = true);

  bool isPlaying() const { return m_emitting && !m_paused; }
  bool isPaused() const { return m_paused; }
  bool isStopped() const { return !m_emitting && !m_paused; }
  int particleCount() const { return static_cast<int>(m_particles.size()); }

  Bounds localBounds() const override;

  static void Describe(ClassBuilder<ParticleEmitter>& type);

 private:
  struct Particle {
    Vector2 position;
    Vector2 velocity;
    Color color;
    float size;
    float spin;
    float lifetime;
    float age;
  };

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void DrawVisible(DrawList& list) override;

  std::vector<Ref<ParticleEmitter>> Family(bool withChildren);
  void StartRound();
  void Run(float seconds);
  void Step(float seconds);
  void EmitDuring(float seconds);
  void Emit(double count, float withinSeconds);
  void Move(Particle& particle, float seconds) const;
  void BuildGeometry(Geometry& geometry) const;

  std::vector<Particle> m_particles;
  Geometry m_geometry;
  double m_time = 0;  ///< Since the first round began.
  double m_owed = 0;  ///< The fraction of a particle that the rate has yet to emit.
  bool m_emitting = false;
  bool m_paused = false;
};

}  // namespace engine
