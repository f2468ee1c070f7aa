/*
 * Builds emitters from JSON, runs them for a known time and checks the particle counts or the
 * pixels drawn. The expected numbers follow from the rate, bursts, lifetime and cap in each text.
 */
#include "engine/animation/particle_emitter.h"
#include "support/engine_test.h"
#include "support/pixels.h"

namespace engine {
namespace {

class Particles : public test::EngineTest {
 protected:
  // The fields are spliced in after a comma, so they must not be empty. The children are JSON
  // objects without the enclosing brackets.
  Ref<ParticleEmitter> Emitter(const std::string& fields, const std::string& children = "") {
    return InstantiateJson(R"({"components": [{"type": "ParticleEmitter", )" + fields +
                           R"(}], "children": [)" + children + "]}")
        ->GetComponent<ParticleEmitter>();
  }
};

TEST_F(Particles, FlyFallShrinkAndChangeColour) {
  options.screenWidth = options.screenHeight = 400;
  Restart();
  test::SpawnPixelCamera();
  const auto emitter =
      Emitter(R"("rate": 0, "bursts": [[0, 1]], "lifetime": [2, 2], "speed": [100, 100], "size": [40, 40],
      "direction": 0, "spread": 0, "gravity": [0, -100], "endSize": 0, "colors": [[1, 1, 0]], "endColor": [1, 0, 0])");
  emitter->texture = test::PlainTexture(kWhite);
  // The first frame emits, and sixty more age the particle by 1 s, half its life. It flies 100
  // right and falls 100 / 2 = 50, so from the centre (200, 200) it reaches (300, 150) at half its
  // size, 20.
  Step(61);
  EXPECT_THAT(test::AreaOfColor({1, 0.5f, 0, 1}), test::NearRect({290, 140, 20, 20}));
}

TEST_F(Particles, AreSoftDotsUnlessGivenAPicture) {
  test::SpawnPixelCamera();
  Emitter(
      R"("rate": 60, "lifetime": [2, 2], "speed": [300, 450], "size": [16, 40], "spread": 60, "gravity": [0, -400],
      "colors": [[1, 0, 0], [0, 1, 0], [1, 1, 0]], "endColor": [1, 1, 1, 0.5])");
  Advance(2);
  test::SaveScreenshot("fountain");
  EXPECT_GT(test::CountPixels(test::kRed), 200);
}

TEST_F(Particles, ComeAtTheirRateAndInBurstsUntilTheRoundEnds) {
  const auto once =
      Emitter(R"("loop": false, "duration": 1, "rate": 10, "bursts": [[0.5, 20]], "lifetime": [3, 3])");
  const auto capped =
      Emitter(R"("duration": 1, "rate": 0, "bursts": [[0, 4]], "lifetime": [9, 9], "maxParticles": 10)");
  Advance(0.45);
  EXPECT_EQ(once->particleCount(), 4);
  // By 1.45 s the single round has given 10 + 20 particles, and the looping one two bursts of 4.
  // The first emitter counts as playing until its last particle dies, 3 s after the round ends.
  Advance(1);
  EXPECT_NEAR(once->particleCount(), 30, 1);
  EXPECT_EQ(capped->particleCount(), 8);
  EXPECT_TRUE(once->isPlaying());
  Advance(3);
  EXPECT_TRUE(once->isStopped());
  EXPECT_EQ(capped->particleCount(), 10);
}

TEST_F(Particles, PauseStopAndStepByHandWithTheirChildren) {
  const auto parent = Emitter(R"("playOnAwake": false)",
                              R"({"components": [{"type": "ParticleEmitter", "playOnAwake": false}]})");
  const auto child = parent->transform()->GetChild(0)->GetComponent<ParticleEmitter>();
  parent->Simulate(0.35f);
  // The last argument makes this go on from 0.35 s instead of starting over, so 0.55 s in all
  // yields the 5 particles.
  parent->Simulate(0.2f, true, false);
  Advance(2);
  EXPECT_TRUE(child->isPaused());
  EXPECT_EQ(child->particleCount(), 5);

  parent->Play();
  // Stops the parent alone: its 5 particles live out their time, no new ones come, and the child
  // plays on.
  parent->Stop(false);
  Step();
  EXPECT_EQ(parent->particleCount(), 5);
  Advance(1.5);
  EXPECT_EQ(parent->particleCount(), 0);
  EXPECT_TRUE(child->isPlaying());

  child->rate = 1e30f;
  child->Simulate(1e30f);
  EXPECT_LE(child->particleCount(), child->maxParticles);
}

}  // namespace
}  // namespace engine
