// Particle systems: how many they emit, where particles go, the colours and sizes they show,
// and how they draw and copy in the world.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "engine/world.h"
#include "support/bare_world.h"

namespace crosstap {
namespace {

/// Runs a function on its object every frame.
class Every final : public Behaviour {
 public:
  explicit Every(std::function<void(Object&)> fn) : fn_(std::move(fn)) {}
  // Passing self() lets a test's lambda act on the object it was added to without capturing it.
  // The call comes before that frame's emission, which the motion and start size tests depend on.
  void update() override { fn_(self()); }

 private:
  std::function<void(Object&)> fn_;
};

/// A world with silent services and a manual clock.
struct Engine : testing::BareWorld {
  // The fixed default seed makes a test's random draws repeat from run to run. The headings test
  // passes its own seeds to compare them.
  explicit Engine(std::uint64_t seed = 7) : BareWorld(seed) {}

  /// An emitter at `at` whose particles live long and stand still unless a test says otherwise.
  Object& emitter(ParticleSettings settings, glm::vec3 at = {0, 0, 0}) {
    ObjectDef def;
    def.name = "Emitter";
    def.transform.position = at;
    def.particles = ParticleSystem(settings);
    // Tests hold on to this reference while they spawn further emitters and run frames, so a
    // spawned object has to keep its address.
    return world.spawn(std::move(def));
  }
};

// The 100 second lifetime outlasts the longest run here, two seconds, so the live count equals the
// number emitted unless a test shortens it. Zero start speed leaves each particle at its birth
// place.
ParticleSettings still(float rate = 0, int burst = 0) {
  ParticleSettings s;
  s.rate = rate;
  s.burst = burst;
  s.lifetime = 100;
  s.startSpeed = 0;
  return s;
}

// Channels are compared one by one with a small tolerance, because interpolated floats rarely
// match a written constant exactly. The label tells which case failed.
void expectColour(const Colour& actual, const Colour& expected, const std::string& where) {
  EXPECT_NEAR(actual.r, expected.r, 1e-5F) << where;
  EXPECT_NEAR(actual.g, expected.g, 1e-5F) << where;
  EXPECT_NEAR(actual.b, expected.b, 1e-5F) << where;
  EXPECT_NEAR(actual.a, expected.a, 1e-5F) << where;
}

// --- emission ---

TEST(Particles, RateBurstLoopingAndOneShotEmitTheRightCountsOverFrames) {
  struct Case {
    const char* what;
    float rate;
    int burst;
    bool looping;
    float duration;
    int emitted;  // asked for by emit() before the first frame
    int frames;
    std::size_t live;
  };
  // Counts follow from 60 frames a second. The looping burst runs 45 frames, 0.75 s, so its 0.5 s
  // runs begin at 0 and 0.5 s and give 2 x 5 = 10. The one-shot rate gives 60 x 0.51 = 30.6, of
  // which 30 whole particles appear; 0.51 keeps the end of the run off a frame boundary. Rate and
  // burst give 30 + 4 = 34.
  const std::vector<Case> cases{
      {"30 a second for a second", 30, 0, true, 1, 0, 60, 30},
      {"10 a second for two seconds", 10, 0, true, 1, 0, 120, 20},
      {"a one-shot burst fires once", 0, 12, false, 0.5F, 0, 60, 12},
      {"a looping burst fires every run", 0, 5, true, 0.5F, 0, 45, 10},
      {"a one-shot rate stops within its run", 60, 0, false, 0.51F, 0, 60, 30},
      {"rate and burst add up", 30, 4, false, 1, 0, 60, 34},
      {"emit() adds to a silent system", 0, 0, true, 1, 7, 1, 7},
  };
  for (const Case& c : cases) {
    // A new world for each case keeps emitters and elapsed time of earlier cases out of the count.
    Engine engine;
    ParticleSettings s = still(c.rate, c.burst);
    s.looping = c.looping;
    s.duration = c.duration;
    Object& object = engine.emitter(s);
    object.particles->emit(c.emitted);
    engine.run(c.frames);
    EXPECT_EQ(object.particles->live(), c.live) << c.what;
  }
}

TEST(Particles, ParticlesEndWithTheirLifetimeSoASteadyStreamLevelsOff) {
  Engine engine;
  ParticleSettings burst = still(0, 10);
  burst.lifetime = 0.5F;
  // Without looping the burst cannot fire again, so the count can fall to zero and stay there.
  burst.looping = false;
  Object& once = engine.emitter(burst);
  ParticleSettings stream = still(60);
  stream.lifetime = 0.5F;
  Object& steady = engine.emitter(stream);

  // Particles are born during the first frame and age from the next one, so after 24 frames they
  // are 23/60 s old, still under their 0.5 s.
  engine.run(24);  // the burst is 0.38 s old
  EXPECT_EQ(once.particles->live(), 10U);
  engine.run(12);  // 0.58 s
  EXPECT_EQ(once.particles->live(), 0U);
  engine.run(84);  // two seconds of 60 a second living half a second each
  // 60 a second living 0.5 s each level off at 30. The margin of one allows for rounding on the
  // frame where a particle's age meets its lifetime.
  EXPECT_NEAR(static_cast<double>(steady.particles->live()), 30.0, 1.0);
}

TEST(Particles, CapHoldsAgainstBurstsAndStreams) {
  Engine engine;
  // The first frame alone asks for the burst of 100 plus 600 / 60 = 10 from the rate, far above
  // the cap of 20. None die during the test, so no room is ever made for new ones.
  ParticleSettings s = still(600, 100);
  s.maxParticles = 20;
  Object& object = engine.emitter(s);
  engine.run();
  EXPECT_EQ(object.particles->live(), 20U);
  engine.run(60);
  EXPECT_EQ(object.particles->live(), 20U);
  // The emitter has no sprite of its own, so the draw list holds the particles and nothing else.
  EXPECT_EQ(engine.world.drawList().world.size(), 20U);
}

// --- motion ---

TEST(Particles, ParticlesStayWhereTheyWereBornWhenTheEmitterMoves) {
  Engine engine;
  // At 60 a second exactly one particle is born each frame, so a particle's index tells the frame
  // of its birth.
  Object& object = engine.emitter(still(60));
  engine.world.add<Every>(object, [](Object& self) { self.transform.position.x += 0.1F; });
  engine.run(10);

  const auto& particles = object.particles->particles();
  ASSERT_EQ(particles.size(), 10U);
  for (std::size_t i = 0; i < particles.size(); ++i) {
    // The emitter moves before it emits, so the first particle is born at 0.1 rather than 0 and
    // the tenth at 1.0. The check also relies on the particles being kept in order of birth.
    EXPECT_NEAR(particles[i].position.x, 0.1F * static_cast<float>(i + 1), 1e-4F) << i;
  }
}

TEST(Particles, HeadingsKeepToTheConeTurnedWithTheObjectAndFollowTheSeed) {
  auto headings = [](std::uint64_t seed) {
    Engine engine(seed);
    // A single burst of 200 gives enough headings in one frame to show the extent of the cone.
    ParticleSettings s = still(0, 200);
    s.startSpeed = 3;
    s.direction = 90;
    s.spread = 60;
    Object& object = engine.emitter(s);
    // Direction 90 with spread 60 covers 60 to 120 degrees; turning the object by 90 moves that to
    // 150 to 210. The turn is set before the first frame because the burst fires in it.
    object.transform.euler.z = 90;  // the cone now points along -x
    engine.run();
    std::vector<float> degrees;
    for (const Particle& p : object.particles->particles()) {
      // The heading may vary but the speed may not: the velocity's length stays at the start speed
      // of 3.
      EXPECT_NEAR(std::hypot(p.velocity.x, p.velocity.y), 3.0F, 1e-4F);
      degrees.push_back(std::atan2(p.velocity.y, p.velocity.x) * 180.0F /
                        std::numbers::pi_v<float>);
    }
    return degrees;
  };
  const std::vector<float> first = headings(3);
  float low = 360;
  float high = -360;
  for (float d : first) {
    // atan2 jumps from 180 to -180 in the middle of this cone, so negative headings are lifted by
    // 360. A heading of -170 becomes 190, and the minimum and maximum then describe one unbroken
    // range.
    const float around = d < 0 ? d + 360 : d;
    low = std::min(low, around);
    high = std::max(high, around);
  }
  EXPECT_GE(low, 150 - 1e-3F);
  EXPECT_LE(high, 210 + 1e-3F);
  EXPECT_GT(high - low, 50) << "the cone is used, not only its middle";
  // Exact equality is intended: the same seed has to give the same draws in the same order, not
  // merely similar headings.
  EXPECT_EQ(headings(3), first);
  EXPECT_NE(headings(4), first);
}

// --- look ---

TEST(Particles, GradientInterpolatesBetweenSortedKeysAndHoldsBeyondThem) {
  const Colour red{1, 0, 0, 1};
  const Colour green{0, 1, 0, 1};
  const Colour blue{0, 0, 1, 1};
  // Keys out of order are sorted; colour keys' alpha is ignored.
  const Gradient g({{1, blue}, {0, red.withAlpha(0.2F)}, {0.5F, green}}, {{1, 0}, {0, 1}});
  struct Case {
    float time;
    Colour expected;
  };
  // At 0.25 the colour is halfway from red at 0 to green at 0.5, while alpha, running from 1 at 0
  // to 0 at 1, has its own keys and gives 0.75. Times -1 and 2 take the nearest end key.
  const std::vector<Case> cases{
      {-1, {1, 0, 0, 1}},
      {0, {1, 0, 0, 1}},
      {0.25F, {0.5F, 0.5F, 0, 0.75F}},
      {0.5F, {0, 1, 0, 0.5F}},
      {0.75F, {0, 0.5F, 0.5F, 0.25F}},
      {1, {0, 0, 1, 0}},
      {2, {0, 0, 1, 0}},
  };
  for (const Case& c : cases) expectColour(g.at(c.time), c.expected, std::to_string(c.time));

  expectColour(Gradient{}.at(0.3F), kWhite, "no keys");
  // With no colour keys the colour stays white while the alpha keys still apply: 1 - 0.25 = 0.75.
  expectColour(Gradient({}, {{0, 1}, {1, 0}}).at(0.25F), kWhite.withAlpha(0.75F), "alpha only");
}

/// A one-particle system stepped by exact times, so a particle's age is known.
struct Aged {
  Random random{1};
  ParticleSystem system;

  explicit Aged(Colour start = kWhite) {
    system.settings = still(0, 1);
    // A lifetime of 1 makes age in seconds equal the fraction of life passed, so tests can use
    // gradient times as ages.
    system.settings.lifetime = 1;
    system.settings.looping = false;
    system.settings.startColor = start;
    // A step of zero length fires the burst without ageing the particle. It has to come last,
    // after the settings, and it guarantees that front() in at() has a particle to return.
    system.step(0, {0, 0}, 0, random);
  }
  // Steps by the difference between the wanted age and the present one, so ages must be asked for
  // in rising order. They must also stay below 1, the lifetime, or no particle is left to read.
  Colour at(float age) {
    system.step(age - system.particles().front().age, {0, 0}, 0, random);
    return system.colourOf(system.particles().front());
  }
};

TEST(Particles, ColourOverLifetimeMultipliesTheStartColourAndIsReadAfreshEachFrame) {
  Aged aged({0.5F, 1, 1, 0.8F});
  aged.system.colourOverLifetime = Gradient({{0, kWhite}, {1, kWhite}}, {{0, 1}, {1, 0}});
  // Each channel is a product: red 0.5 x 1 = 0.5 and alpha 0.8 x 0.5 = 0.4.
  expectColour(aged.at(0.5F), {0.5F, 1, 1, 0.4F}, "white fading out");
  // The game rebuilds the gradient every frame; live particles take the new one.
  const Colour now{0.2F, 0.4F, 1, 1};
  aged.system.colourOverLifetime = Gradient({{0, now}, {1, now}}, {{0, 1}, {1, 0}});
  // The particle was born under the old gradient but shows the new one: red 0.5 x 0.2 = 0.1, green
  // 1 x 0.4, and alpha 0.8 x 0.25 = 0.2.
  expectColour(aged.at(0.75F), {0.1F, 0.4F, 1, 0.2F}, "current colour fading out");
}

TEST(Particles, FiveEntryAnimationRunsEvenlyFromBirthToDeathInsteadOfTheGradient) {
  Aged aged;
  aged.system.colourOverLifetime = Gradient({}, {{0, 0}, {1, 0}});  // would hide everything
  std::array<Colour, 5> steps{
      {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 0.5F}, {0, 0, 0, 0}}};
  aged.system.colorAnimation = steps;
  expectColour(aged.at(0), steps[0], "birth");
  // Five entries lie 0.25 apart, at 0, 0.25, 0.5, 0.75 and 1, so 0.125 is halfway between the
  // first and the second.
  expectColour(aged.at(0.125F), {0.5F, 0.5F, 0, 1}, "between the first two");
  // The game sets the middle entries every frame.
  steps[2] = {1, 1, 1, 1};
  aged.system.colorAnimation = steps;
  expectColour(aged.at(0.5F), steps[2], "middle");
  // 0.9375 is 0.1875 past the fourth entry at 0.75, three quarters of the way to the fifth. A
  // quarter of the fourth entry remains: 0.25, 0.25, 0 and alpha 0.5 x 0.25 = 0.125.
  expectColour(aged.at(0.9375F), {0.25F, 0.25F, 0, 0.125F}, "near death");
}

TEST(Particles, StartSizeChangedAtRunTimeAppliesToNewParticlesOnly) {
  Engine engine;
  ParticleSettings s = still(60);
  s.startSize = 0.1F;
  Object& object = engine.emitter(s);
  // As the game grows an effect: 0.4 more every frame.
  engine.world.add<Every>(object, [](Object& self) { self.particles->settings.startSize += 0.4F; });
  engine.run(3);
  const auto& particles = object.particles->particles();
  ASSERT_EQ(particles.size(), 3U);
  // The size grows before each frame's particle is born, so the first gets 0.1 + 0.4 = 0.5. It
  // still has that size after two more changes, which shows size is fixed at birth.
  EXPECT_NEAR(particles[0].size, 0.5F, 1e-5F);
  EXPECT_NEAR(particles[1].size, 0.9F, 1e-5F);
  EXPECT_NEAR(particles[2].size, 1.3F, 1e-5F);
}

// --- in the world ---

TEST(Particles, HiddenSystemEmitsAndDrawsNothingAndStartsAfreshWhenShown) {
  Engine engine;
  ObjectDef group;
  group.name = "Group";
  Object& parent = engine.world.spawn(group);
  ParticleSettings s = still(60, 10);
  s.looping = false;
  Object& object = engine.emitter(s);
  // Switched off before any frame has run, so neither the burst nor any of the rate has been spent
  // yet.
  object.active = false;
  engine.run(30);
  EXPECT_EQ(object.particles->live(), 0U);
  EXPECT_TRUE(engine.world.drawList().world.empty());

  object.active = true;
  object.parent = parent.id();
  engine.run();
  // Burst 10 plus one from the rate, 60 / 60. The 30 hidden frames leave nothing owed, and the
  // one-shot run starts only once the object is shown.
  EXPECT_EQ(object.particles->live(), 11U) << "its burst and one frame of its rate";
  EXPECT_EQ(engine.world.drawList().world.size(), 11U);

  parent.active = false;  // hidden with its group: the particles vanish
  engine.run();
  // The system itself is emptied when a parent is hidden, not just left out of the drawing.
  EXPECT_EQ(object.particles->live(), 0U);
  EXPECT_TRUE(engine.world.drawList().world.empty());
}

TEST(Particles, DrawListGetsOneShapePerParticleAtItsObjectsDepthWithItsBlend) {
  Engine engine;
  ObjectDef sprite;
  sprite.name = "Sprite";
  sprite.sprite = SpriteLook{};
  engine.world.spawn(sprite);
  ParticleSettings glow = still(0, 6);
  glow.additive = true;
  glow.startSize = 0.3F;
  glow.startColor = {1, 0.5F, 0, 1};
  glow.look.shape = Shape::Ring;
  Object& glowing = engine.emitter(glow, {1, 2, 5});
  engine.emitter(still(0, 2), {0, 0, -1});
  engine.run();
  glowing.transform.position = {4, 4, 5};  // drawn where they are, not where the emitter is

  int objects = 0;
  engine.world.forEach([&](const Object&) { ++objects; });
  EXPECT_EQ(objects, 3) << "particles are not objects";

  const DrawList list = engine.world.drawList();
  // Six glowing particles, one sprite and two plain particles. The index ranges below depend on
  // the list running from the greatest depth to the least: 5, then 0, then -1.
  ASSERT_EQ(list.world.size(), 9U);
  for (std::size_t i = 0; i < 6; ++i) {
    const DrawShape& shape = list.world[i];
    EXPECT_EQ(shape.blend, Blend::Additive);
    EXPECT_EQ(shape.depth, 5);
    EXPECT_EQ(shape.look.shape, Shape::Ring);
    EXPECT_EQ(shape.look.colour, glow.startColor);
    EXPECT_EQ(shape.size, glm::vec2(0.3F, 0.3F));
    EXPECT_EQ(shape.centre, glm::vec2(1, 2));
  }
  EXPECT_EQ(list.world[6].blend, Blend::Alpha) << "the sprite";
  EXPECT_EQ(list.world[6].depth, 0);
  for (std::size_t i = 7; i < 9; ++i) {
    EXPECT_EQ(list.world[i].blend, Blend::Alpha);
    EXPECT_EQ(list.world[i].depth, -1);
  }
}

TEST(Particles, TemplateCopiesEachGetTheirOwnSystem) {
  Engine engine;
  ObjectDef def;
  def.name = "Spark";
  def.particles = ParticleSystem(still(0, 3));
  Template& spark = engine.world.addTemplate({def, {}});
  Object& a = engine.world.instantiate(spark, {0, 0, 0});
  // The first copy spends its burst a frame before the second exists, so emission state shared
  // between them would show in the counts.
  engine.run();
  Object& b = engine.world.instantiate(spark, {1, 0, 0});
  // Changed on one copy only; neither the other copy nor the template may take up the new size.
  a.particles->settings.startSize = 2;
  engine.run();
  EXPECT_EQ(a.particles->live(), 3U);
  EXPECT_EQ(b.particles->live(), 3U);
  EXPECT_EQ(b.particles->particles().front().position, glm::vec2(1, 0));
  EXPECT_EQ(b.particles->settings.startSize, spark.def.particles->settings.startSize);
  // The template only serves to be copied: frames never step its own system, so it holds no
  // particles.
  EXPECT_EQ(spark.def.particles->live(), 0U);
}

}  // namespace
}  // namespace crosstap
