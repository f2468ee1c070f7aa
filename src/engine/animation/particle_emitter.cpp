/*
 * Moves, ages, emits and draws flat particles. `LateUpdate` and `Simulate` both go through `Run`,
 * which cuts the time into steps; each step moves the living particles, drops the dead and then
 * emits new ones. Two flags steer this: `m_emitting` lets a step create particles, and `m_paused`
 * only keeps `LateUpdate` from running. Drawing and bounds rebuild the quads from the particles'
 * current state, so nothing has to be kept in step with them.
 */
#include "engine/animation/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"

namespace engine {
namespace {

/// Long spans are cut into steps of this length, but never into more than `kMostSteps`.
constexpr float kStepSeconds = 0.05f;
// At 0.05 seconds a step this covers 30 seconds; a longer span gets longer steps, so 60 seconds
// run as 600 steps of 0.1.
constexpr float kMostSteps = 600;
// Rounds are divided by when bursts are counted, so a duration of 0 must not get through.
constexpr float kShortestRound = 0.01f;
/// Whatever `maxParticles` says.
constexpr int kMostParticles = 100'000;

// A white dot for emitters that have no picture from elsewhere. Pixel centres are mapped to the
// range from -1 to 1, so the dot is opaque up to half its radius and fades to nothing at the edge
// of the square.
struct SoftDot {
  static constexpr int kSide = 32;

  SoftDot() {
    Picture picture(kSide, kSide);
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        const float distance = glm::length((Vector2(x, y) + 0.5f) * (2.f / kSide) - 1.f);
        picture.At(x, y) = ToColor32(kWhite.WithAlpha(1 - glm::smoothstep(0.5f, 1.f, distance)));
      }
    }
    texture = New<Texture2D>(std::move(picture));
  }

  Ref<Texture2D> texture;
};

float DrawFrom(Vector2 range) {
  return Random::Range(range.x, range.y);
}

Vector2 Heading(float degrees) {
  return {std::cos(degrees * kDegreesToRadians), std::sin(degrees * kDegreesToRadians)};
}

}  // namespace

std::vector<Ref<ParticleEmitter>> ParticleEmitter::Family(bool withChildren) {
  return withChildren ? GetComponentsInChildren<ParticleEmitter>() : std::vector{Ref(this)};
}

// An emitter that is still emitting keeps its clock and is only unpaused, so a second call does
// not restart it. Particles left from before a stop stay alive beside the new round.
void ParticleEmitter::Play(bool withChildren) {
  for (const auto& emitter : Family(withChildren)) {
    if (!emitter->m_emitting) emitter->StartRound();
    emitter->m_paused = false;
  }
}

void ParticleEmitter::Stop(bool withChildren) {
  for (const auto& emitter : Family(withChildren)) {
    emitter->m_emitting = false;
    // A paused emitter would otherwise hold its last particles frozen, because `LateUpdate` skips
    // it.
    emitter->m_paused = false;
  }
}

void ParticleEmitter::Pause(bool withChildren) {
  for (const auto& emitter : Family(withChildren)) emitter->m_paused = true;
}

void ParticleEmitter::Clear(bool withChildren) {
  for (const auto& emitter : Family(withChildren)) emitter->m_particles.clear();
}

// Calls `Run` directly, so it also works on a paused emitter. Without `restart`, a stopped emitter
// only ages the particles that it has, since nothing sets `m_emitting`. The pause at the end keeps
// `LateUpdate` from moving the result on until `Play` or `Stop` lifts it.
void ParticleEmitter::Simulate(float seconds, bool withChildren, bool restart) {
  for (const auto& emitter : Family(withChildren)) {
    if (restart) {
      emitter->m_particles.clear();
      emitter->StartRound();
    }
    emitter->Run(seconds);
    emitter->m_paused = true;
  }
}

void ParticleEmitter::StartRound() {
  m_emitting = true;
  m_time = 0;
  m_owed = 0;
}

void ParticleEmitter::OnEnable() {
  Renderer::OnEnable();
  if (playOnAwake) Play(false);
}

void ParticleEmitter::OnDisable() {
  Renderer::OnDisable();
  // Stopping as well as clearing makes the next `Play` begin a new round at time 0.
  Stop(false);
  Clear(false);
}

void ParticleEmitter::LateUpdate() {
  if (!m_paused) Run(Time::deltaTime());
}

void ParticleEmitter::Run(float seconds) {
  // Written as a negation so that NaN is turned away along with zero and negative spans.
  if (!(seconds > 0) || std::isinf(seconds)) return;
  // The limit is applied before the cast, which keeps a huge span within the range of an int. A
  // span of 0.12 seconds gives 3 steps of 0.04.
  const int steps = static_cast<int>(std::min(std::ceil(seconds / kStepSeconds), kMostSteps));
  for (int i = 0; i < steps; ++i) Step(seconds / steps);
}

// Emitting comes last for two reasons: the dead have already made room under the particle limit,
// and new particles, which `Emit` moves by their own part of the step, are not moved twice.
void ParticleEmitter::Step(float seconds) {
  for (Particle& particle : m_particles) Move(particle, seconds);
  std::erase_if(m_particles, [](const Particle& particle) { return !(particle.age < particle.lifetime); });
  if (m_emitting) EmitDuring(seconds);
}

void ParticleEmitter::Move(Particle& particle, float seconds) const {
  // Uses the velocity from before this step, so it must come before the next line. Half the
  // gravity makes the path exact however the time is cut: from rest, gravity -10 over 0.1 seconds
  // moves by -0.05 and leaves a velocity of -1.
  particle.position += (particle.velocity + gravity * (seconds / 2)) * seconds;
  particle.velocity += gravity * seconds;
  particle.age += seconds;
}

void ParticleEmitter::EmitDuring(float seconds) {
  const double round = std::max(duration, kShortestRound);
  const double from = m_time;
  m_time += seconds;
  // Without looping, emission ends with the round although `m_time` counts on; later steps then
  // have `to` no greater than `from`.
  const double to = loop ? m_time : std::min(m_time, round);
  if (to > from) {
    // Fractions are carried over: at rate 10 and steps of 0.03 seconds, 0.3 is owed each time, and
    // the fourth step emits one particle and keeps 0.2.
    m_owed += std::max(rate, 0.f) * (to - from);
    const double whole = std::floor(m_owed);
    // An infinite rate would leave infinity minus infinity here, which is NaN and would spoil all
    // later sums.
    m_owed = std::isfinite(m_owed) ? m_owed - whole : 0;
    Emit(whole, seconds);
    for (const ParticleBurst& burst : bursts) {
      // Counts how often the burst has come strictly before `time`, so the difference is how often
      // it falls in this step, with `from` included and `to` left out. With rounds of 5 and a
      // burst at 1, a step from 5.98 to 6.03 goes from 1 to 2 and fires once. A burst at 0 fires
      // in the very first step.
      const auto roundsBefore = [&](double time) {
        return std::max(std::ceil((time - burst.time) / round), 0.0);
      };
      Emit(burst.count * (roundsBefore(to) - roundsBefore(from)), 0);
    }
  }
  // A single round counts as playing until its last particle is gone, not just until its time is
  // up.
  if (!loop && m_time >= round && m_particles.empty()) m_emitting = false;
}

// `count` is a double because it may be infinite or beyond an int; the particle limit ends the
// loop then. Particles that find no room are dropped, not made up for later.
void ParticleEmitter::Emit(double count, float withinSeconds) {
  const int limit = std::min(maxParticles, kMostParticles);
  for (int i = 0; i < count && particleCount() < limit; ++i) {
    Particle& particle = m_particles.emplace_back();
    // The square root spreads the particles evenly over the disc's area; a plain random distance
    // would crowd them at the centre.
    const float distance = radius * std::sqrt(Random::Range(0.f, 1.f));
    particle.position = Heading(Random::Range(0.f, 360.f)) * distance;
    // `spread` is the whole angle of the fan: direction 90 with spread 40 gives 70 to 110 degrees.
    particle.velocity = Heading(direction + spread * Random::Range(-0.5f, 0.5f));
    particle.velocity *= DrawFrom(speed);
    particle.color = colors.empty() ? kWhite : colors[Random::Range(0, static_cast<int>(colors.size()))];
    particle.size = DrawFrom(size);
    particle.spin = DrawFrom(spin);
    particle.lifetime = DrawFrom(lifetime);
    // Must be set before `Move`, which adds the head start to it. Five particles in a step of 0.05
    // seconds start at ages 0, 0.01, 0.02, 0.03 and 0.04; those of a burst, with 0 seconds, all
    // start at 0.
    particle.age = 0;
    // Spread over the step, so that a fast stream does not come in clumps.
    Move(particle, static_cast<float>(withinSeconds * i / count));
  }
}

void ParticleEmitter::BuildGeometry(Geometry& geometry) const {
  geometry.Clear();
  for (const Particle& particle : m_particles) {
    const float life = particle.age / particle.lifetime;
    const Color32 color = ToColor32(particle.color * Lerp(kWhite, endColor, life));
    // `right` is the full width of the quad, turned by the spin so far, and `up` is the same
    // vector turned a quarter anticlockwise. Scaling `right` therefore scales both sides.
    const Vector2 right = Heading(particle.spin * particle.age) * particle.size * Lerp(1.f, endSize, life);
    const Vector2 up(-right.y, right.x);
    const auto corner = [&](float u, float v) {
      return Vertex{Vector3(particle.position + right * (u - 0.5f) + up * (v - 0.5f), 0), {u, v}, color};
    };
    geometry.AddQuad(corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0));
  }
}

Bounds ParticleEmitter::localBounds() const {
  // A const method cannot fill `m_geometry`, so each call builds the quads anew.
  Geometry geometry;
  BuildGeometry(geometry);
  return geometry.CalculateBounds();
}

void ParticleEmitter::DrawVisible(DrawList& list) {
  if (m_particles.empty()) return;
  // The list is given the address of this geometry, which is why it is a member and not a local.
  BuildGeometry(m_geometry);
  Texture* picture = texture.get();
  const Ref<Material> material = sharedMaterial();
  if (!picture && !(material && material->mainTexture())) picture = Slot<SoftDot>().texture.get();
  Submit(list, {.geometry = &m_geometry, .transform = transform()->localToWorldMatrix(), .texture = picture});
}

void ParticleBurst::Describe(ClassBuilder<ParticleBurst>& type) {
  type.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
}

// The defaults given here repeat those in the class declaration, so a change to one needs the
// other. For `Simulate` they stand for the last two parameters.
void ParticleEmitter::Describe(ClassBuilder<ParticleEmitter>& type) {
  type.Field("texture", &ParticleEmitter::texture)
      .Field("playOnAwake", &ParticleEmitter::playOnAwake)
      .Field("loop", &ParticleEmitter::loop)
      .Field("duration", &ParticleEmitter::duration)
      .Field("rate", &ParticleEmitter::rate)
      .Field("bursts", &ParticleEmitter::bursts)
      .Field("maxParticles", &ParticleEmitter::maxParticles)
      .Field("lifetime", &ParticleEmitter::lifetime)
      .Field("speed", &ParticleEmitter::speed)
      .Field("size", &ParticleEmitter::size)
      .Field("spin", &ParticleEmitter::spin)
      .Field("direction", &ParticleEmitter::direction)
      .Field("spread", &ParticleEmitter::spread)
      .Field("radius", &ParticleEmitter::radius)
      .Field("gravity", &ParticleEmitter::gravity)
      .Field("colors", &ParticleEmitter::colors)
      .Field("endColor", &ParticleEmitter::endColor)
      .Field("endSize", &ParticleEmitter::endSize)
      .Property("isPlaying", &ParticleEmitter::isPlaying)
      .Property("isPaused", &ParticleEmitter::isPaused)
      .Property("isStopped", &ParticleEmitter::isStopped)
      .Property("particleCount", &ParticleEmitter::particleCount)
      .Method("Play", &ParticleEmitter::Play)
      .Defaults({true})
      .Method("Stop", &ParticleEmitter::Stop)
      .Defaults({true})
      .Method("Pause", &ParticleEmitter::Pause)
      .Defaults({true})
      .Method("Clear", &ParticleEmitter::Clear)
      .Defaults({true})
      .Method("Simulate", &ParticleEmitter::Simulate)
      .Defaults({true, true});
}

}  // namespace engine
