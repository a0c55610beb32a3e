// The neon play scene: its clears of outlined shapes and opening rings, its rainbow fever ring
// and fever's end, and its row for the shared three-theme round, with the halves and the
// backdrop of their own files.

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "engine/world.h"
#include "fever/fever_ring.h"
#include "round/rules.h"
#include "scenes/build_helpers.h"
#include "scenes/neon_halves.h"
#include "scenes/neon_look.h"
#include "scenes/trio_backdrops.h"
#include "scenes/trio_scenes.h"
#include "scenes/trio_wiring.h"
#include "shared/names.h"
#include "trioballs/ball_script.h"
#include "trioballs/clear_effect.h"

namespace crosstap {

using namespace build;
using namespace neonlook;

namespace {

/// The fever ring's rainbow tube: it keeps its line thin as the ring grows past the screen's
/// edge, and fades once it has swept the screen.
class RingSweep final : public Behaviour {
 public:
  void start() override { born_ = world().time().now; }
  void update() override {
    Object& ring = self();
    if (!ring.sprite) return;
    const float scale = std::max(ring.transform.scale.x, 0.01F);
    ring.sprite->detail = std::clamp(0.22F / scale, 0.006F, 0.3F);
    const float age = static_cast<float>(world().time().now - born_);
    ring.sprite->colour.a = std::clamp(1.2F - age, 0.0F, 1.0F);
    ring.sprite->phase = age * 0.8F;
  }

 private:
  double born_ = 0;
};

/// The fever end's centre: a rainbow ring that opens over the whole screen in its second.
class FeverBloom final : public Behaviour {
 public:
  void start() override {
    born_ = world().time().now;
    self().transform.scale = {0.4F, 0.4F, 1};
    world().tweenScale(selfId(), {15, 15, 1}, 1.0, Ease::OutQuad);
  }
  void update() override {
    Object& bloom = self();
    if (!bloom.sprite) return;
    const float age = static_cast<float>(world().time().now - born_);
    bloom.sprite->colour.a = std::clamp(1.1F - age, 0.0F, 1.0F);
    bloom.sprite->detail = std::clamp(0.3F / std::max(bloom.transform.scale.x, 0.01F), 0.01F, 0.4F);
    bloom.sprite->phase = -age * 1.5F;
    bloom.transform.euler.z = age * 90;
  }

 private:
  double born_ = 0;
};

/// A burst of outlined shapes: one run, flung outwards, each turned the way it flies.
ParticleSettings shapeBurst(Shape shape, int count, float speed, float size) {
  return {.startSize = size,
          .startSpeed = speed,
          .lifetime = 0.48F,
          .rate = 0,
          .burst = count,
          .spread = 360,
          .look = {.shape = shape, .detail = 0.18F, .order = 2},
          .gravity = {0, -1.5F},
          .alignToVelocity = true,
          .endSize = 1.5F,
          .looping = false,
          .duration = 0.05F,
          .maxParticles = 32};
}

/// A slower burst of the fever's own: no fall, larger as it goes, glowing.
ParticleSettings feverBurst(Shape shape, int count, float speed, float size, float endSize) {
  ParticleSettings burst = shapeBurst(shape, count, speed, size);
  burst.lifetime = 1.0F;
  burst.gravity = {0, 0};
  burst.endSize = endSize;
  burst.additive = true;
  return burst;
}

/// The shapes start as a white flash and end in a lavender haze; the slot colour lies between.
constexpr Ramp kShapeStops{kWhite, kWhite, kWhite, kWhite, kTubeWhite.withAlpha(0)};

Template shapeClear(Slot slot, GameState& game) {
  Template t;
  t.def.name = "neonpa" + std::to_string(slot.number);
  t.children.push_back(
      particlePart("square2", shapeBurst(Shape::Frame, 6, 3.0F, 0.36F), kShapeStops));
  t.children.push_back(
      particlePart("tri2", shapeBurst(Shape::Triangle, 7, 4.2F, 0.42F), kShapeStops));
  // A few neutral sparks, so a clear in a colour close to the night still flashes.
  ParticleSettings sparks = shapeBurst(Shape::SoftDot, 10, 2.2F, 0.16F);
  sparks.startColor = kTubeWhite;
  sparks.alignToVelocity = false;
  sparks.additive = true;
  sparks.endSize = 0.3F;
  t.children.push_back(particlePart("sparks", sparks));
  t.behaviours.push_back(
      [slot, &game] { return std::make_unique<ClearEffect>(neonparticle, slot, game); });
  return t;
}

/// A thin ring that opens where the pair was cleared.
Template ringClear(Slot slot, GameState& game) {
  Template t;
  t.def.name = "neoncir" + std::to_string(slot.number);
  ParticleSystem ring({.startSize = 0.7F,
                       .startSpeed = 0,
                       .lifetime = 0.45F,
                       .rate = 0,
                       .burst = 1,
                       .spread = 0,
                       .look = {.shape = Shape::Ring, .detail = 0.07F, .order = 1},
                       .endSize = 5.0F,
                       .looping = false,
                       .duration = 0.05F,
                       .maxParticles = 4});
  ring.colorAnimation = Ramp{kWhite, kWhite, kWhite, kWhite, kTubeWhite.withAlpha(0)};
  t.def.particles = ring;
  t.behaviours.push_back(
      [slot, &game] { return std::make_unique<ClearEffect>(neonhirogaru, slot, game); });
  return t;
}

/// The fever ring: a rainbow tube that sweeps out over the screen from the catch, with a burst
/// of rainbow triangles; its core "circle" is the faint glow the ring's script fades.
Template feverRing(GameState& game) {
  Template ring;
  ring.def.name = names::kFeverRing;
  ring.def.sprite = SpriteLook{.shape = Shape::RainbowRing, .detail = 0.2F, .order = 8};
  ring.children.push_back(spritePart(
      "circle", {.shape = Shape::SoftDot, .colour = kWhite.withAlpha(0), .order = 7}, 3));
  // Two shells: fast triangles and slower squares.
  ParticleSettings tris = feverBurst(Shape::Triangle, 12, 5.5F, 0.5F, 2.0F);
  tris.look.order = 8;
  ring.children.push_back(
      particlePart("tri", tris, Ramp{kWhite, kPink, kAmber, kIce, kViolet.withAlpha(0)}));
  ParticleSettings squares = feverBurst(Shape::Frame, 9, 2.8F, 0.4F, 2.0F);
  squares.look.order = 8;
  ring.children.push_back(
      particlePart("square", squares, Ramp{kWhite, kIce, kViolet, kPink, kPink.withAlpha(0)}));
  ring.behaviours.push_back(make<clashfeaverball>(Theme::Neon, std::ref(game)));
  ring.behaviours.push_back(make<RingSweep>());
  return ring;
}

/// The fever's end: a flash of the whole screen, rings rushing outwards like a tunnel, and
/// outlined triangles and squares flung to the edges, all in a second.
Template feverEnd() {
  Template t;
  t.def.name = "neonfeaverendmoto";
  t.def.sprite = SpriteLook{.shape = Shape::RainbowRing, .detail = 0.1F, .order = 12};
  t.behaviours.push_back(make<FeverBloom>());

  t.children.push_back(
      particlePart("flash",
                   {.startSize = 16,
                    .startSpeed = 0,
                    .lifetime = 0.9F,
                    .rate = 0,
                    .burst = 1,
                    .spread = 0,
                    .look = {.shape = Shape::SoftDot, .order = 9},
                    .endSize = 1.2F,
                    .looping = false,
                    .duration = 0.05F,
                    .additive = true,
                    .maxParticles = 2},
                   Ramp{kWhite.withAlpha(0.85F), kPink.withAlpha(0.55F), kViolet.withAlpha(0.35F),
                        kViolet.withAlpha(0.15F), kViolet.withAlpha(0)}));
  t.children.push_back(
      particlePart("tunnel",
                   {.startSize = 0.3F,
                    .startSpeed = 0,
                    .lifetime = 0.8F,
                    .rate = 7,
                    .burst = 1,
                    .spread = 0,
                    .look = {.shape = Shape::Ring, .detail = 0.025F, .order = 10},
                    .endSize = 40,
                    .duration = 1.0F,
                    .additive = true,
                    .maxParticles = 16},
                   Ramp{kIce.withAlpha(0), kIce, kPink, kViolet, kViolet.withAlpha(0)}));
  ParticleSettings tris = feverBurst(Shape::Triangle, 14, 5.0F, 0.8F, 2.4F);
  tris.look.detail = 0.1F;
  tris.look.order = 11;
  t.children.push_back(
      particlePart("tri", tris, Ramp{kWhite, kPink, kPink, kViolet, kViolet.withAlpha(0)}));
  ParticleSettings squares = feverBurst(Shape::Frame, 12, 3.6F, 0.7F, 2.2F);
  squares.look.detail = 0.12F;
  squares.look.order = 11;
  t.children.push_back(
      particlePart("square", squares, Ramp{kWhite, kIce, kIce, kViolet, kViolet.withAlpha(0)}));
  return t;
}

TrioPieces buildNeon(World& world, GameState& game) {
  spawnNeonBackdrop(world, game);
  TrioPieces pieces;
  addTrioHalves(world, game,
                {.theme = Theme::Neon,
                 .script = &neonsyoutotu,
                 .clears =
                     [&game](Slot slot) {
                       return std::vector{shapeClear(slot, game), ringClear(slot, game)};
                     },
                 .half = [](Slot) { return slotHalf(); },
                 .feverHalf = [] { return feverHalf(); }},
                pieces);
  pieces.ring = &world.addTemplate(feverRing(game));
  pieces.feverEnd = &world.addTemplate(feverEnd());
  return pieces;
}

const TrioArt kNeonArt{.theme = Theme::Neon,
                       .ground = kNight,
                       .score = kQuietScore,
                       .offer = {kNight.withAlpha(0.88F), kTubeWhite, kPink, kIce, kPink},
                       .clearSounds = {"sounds/neon_clear.ogg"},
                       .feverEndSound = "sounds/neon_fever_end.ogg",
                       .build = buildNeon};

}  // namespace

void buildNeonPlay(World& world, GameState& game) { buildTrioPlay(world, game, kNeonArt); }

}  // namespace crosstap
