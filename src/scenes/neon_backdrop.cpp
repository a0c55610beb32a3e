// Neon's backdrop: the night behind the play, with its far glow, its slowly turning outlines and
// the drifting lights that take the colour of the last clear.

#include <cmath>
#include <numbers>
#include <utility>

#include "engine/world.h"
#include "scenes/build_helpers.h"
#include "scenes/neon_look.h"
#include "scenes/trio_backdrops.h"
#include "trioballs/background.h"

namespace crosstap {

using namespace build;
using namespace neonlook;

namespace {

/// The drifting lights: every frame the emitter jumps to a random spot on the screen, so the
/// lights are born anywhere; the sky is already full of them when the scene opens.
class DriftingLights final : public Behaviour {
 public:
  void start() override {
    Object& lights = self();
    if (!lights.particles) return;
    const float life = lights.particles->settings.lifetime;
    for (float t = 0; t < life; t += 0.1F) {
      lights.particles->step(0.1F, somewhere(), 0, world().random());
    }
    move();
  }
  void update() override { move(); }

 private:
  glm::vec2 somewhere() const {
    const float w = world().camera().worldWidth() / 2;
    const float h = world().camera().worldHeight() / 2;
    return {world().random().range(-w, w), world().random().range(-h - 1, h)};
  }
  void move() {
    const glm::vec2 at = somewhere();
    self().transform.position.x = at.x;
    self().transform.position.y = at.y;
  }
};

/// Backdrop geometry: turns slowly and sways a little round where it was placed.
class SlowTurn final : public Behaviour {
 public:
  SlowTurn(float degreesPerSecond, float swayPeriod)
      : speed_(degreesPerSecond), period_(swayPeriod) {}
  void start() override { home_ = self().transform.position; }
  void update() override {
    const float t = static_cast<float>(world().time().now);
    Object& shape = self();
    shape.transform.euler.z = t * speed_;
    const float phase = t * 2 * std::numbers::pi_v<float> / period_;
    shape.transform.position =
        home_ + glm::vec3{0.25F * std::sin(phase), 0.35F * std::cos(phase), 0};
  }

 private:
  float speed_;
  float period_;
  glm::vec3 home_{0, 0, 0};
};

/// The night behind the play: a low pink glow like a far horizon, a few large outlined shapes
/// turning slowly, and the drifting lights "neonback" that take the colour of the last clear.
}  // namespace

void spawnNeonBackdrop(World& world, GameState& game) {
  const float w = world.camera().worldWidth() / 2;
  world.spawn(sprite("horizon", {.shape = Shape::SoftDot, .colour = kPink.withAlpha(0.16F)},
                     {0, -5.6F, kBackdropDepth + 5}, 11));
  world.spawn(sprite("zenith", {.shape = Shape::SoftDot, .colour = kViolet.withAlpha(0.14F)},
                     {0, 5.8F, kBackdropDepth + 5}, 10));

  struct Outline {
    Shape shape;
    glm::vec3 at;
    float size;
    Colour colour;
    float spin;
    float sway;
  };
  const Outline outlines[] = {
      {Shape::Triangle, {-w * 0.55F, 2.6F, kBackdropDepth}, 4.6F, kPink.withAlpha(0.075F), 4, 31},
      {Shape::Frame, {w * 0.65F, -2.2F, kBackdropDepth}, 3.4F, kIce.withAlpha(0.065F), -3, 37},
      {Shape::Triangle, {w * 0.5F, 3.9F, kBackdropDepth}, 1.5F, kIce.withAlpha(0.08F), -7, 23},
      {Shape::Frame, {-w * 0.6F, -3.9F, kBackdropDepth}, 1.3F, kPink.withAlpha(0.08F), 6, 29},
  };
  for (const Outline& o : outlines) {
    const float line = o.shape == Shape::Frame ? 0.05F : 0.04F;
    world.spawn(
        sprite("outline", {.shape = o.shape, .colour = o.colour, .detail = line}, o.at, o.size),
        behaviours(std::make_unique<SlowTurn>(o.spin, o.sway)));
  }

  ParticleSystem lights({.startSize = 0.34F,
                         .startSpeed = 0.16F,
                         .lifetime = 10,
                         .rate = 1.5F,
                         .direction = 90,
                         .spread = 80,
                         .look = {.shape = Shape::SoftDot},
                         .endSize = 2.2F,
                         .additive = true,
                         .maxParticles = 48});
  // Faded in and out at the ends of each light's life; the middle three take the last clear's
  // colour, and start in the night's own violet and pink.
  lights.colorAnimation = Ramp{kViolet.withAlpha(0), kViolet.withAlpha(0.7F), kPink.withAlpha(0.6F),
                               kViolet.withAlpha(0.6F), kViolet.withAlpha(0)};
  ObjectDef back;
  back.name = "neonback";
  back.transform.position = {0, 0, kLightsDepth};
  back.particles = lights;
  const ObjectId neonback =
      world.spawn(std::move(back), behaviours(std::make_unique<DriftingLights>())).id();
  world.spawn({.name = haikeichange::kObjectName},
              behaviours(std::make_unique<haikeichange>(Theme::Neon, game, neonback)));
}

}  // namespace crosstap
