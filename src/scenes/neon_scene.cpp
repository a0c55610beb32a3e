// The neon play scene's art: halves of glowing glass tubes, clears of outlined shapes and
// opening rings, the rainbow fever ring and the fever's end, and the theme's row for the shared
// three-theme round.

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

// The round scales a neon half to 0.072 R, yet it must look 0.45 R across (R the half screen
// width): its drawing and its collider are 0.45 / 0.072 = 6.25 times the unit size.
constexpr float kHalfExtent = 0.45F / 0.072F;
constexpr float kHalfAcross = 0.45F * 2.8125F;  // world units at the default 9:16 screen

// Draw orders within the halves' depth: trails under dust under glass under the tube line.
constexpr int kTrailOrder = 1;
constexpr int kDustOrder = 2;
constexpr int kGlassOrder = 3;
constexpr int kTubeOrder = 4;
constexpr int kFeverOrder = 6;  // the fever pair over every other half

// ---------------------------------------------------------------------------------------------
// Behaviours of the neon look. They change only how things are drawn.

/// A neon half: sizes its glass parts to the half as it is drawn, and while its partner
/// overlaps it the tube lights up into a solid, pulsing white disc, so the moment to tap is
/// told by shape and brightness as well as by the white tint its script gives.
class NeonTube final : public Behaviour {
 public:
  /// `lit`: the look while it overlaps; `sized`: parts whose scale is a share of the half.
  NeonTube(SpriteLook lit, std::vector<const char*> sized, float hueTurnsPerSecond = 0)
      : lit_(lit), sized_(std::move(sized)), hueSpeed_(hueTurnsPerSecond) {}

  void start() override {
    Object& half = self();
    if (half.sprite) apart_ = *half.sprite;
    const float across = half.transform.scale.x * (half.sprite ? half.sprite->extent : 1);
    for (const char* name : sized_) {
      if (Object* part = world().findChild(half, name)) part->transform.scale *= across;
    }
  }

  void update() override {
    Object& half = self();
    if (!half.sprite) return;
    const float t = static_cast<float>(world().time().now);
    half.sprite->phase = t * hueSpeed_;
    if (partners_ > 0) {
      const float beat = 0.5F + 0.5F * std::sin(t * 2 * std::numbers::pi_v<float> * 3);
      half.sprite->extent = lit_.extent * (1 + 0.06F * beat);
    }
  }

  void onTriggerEnter(Object& other) override {
    if (other.tag != self().tag) return;
    if (partners_++ == 0 && self().sprite) *self().sprite = lit_;
  }

  void onTriggerExit(Object& other) override {
    if (other.tag != self().tag || partners_ == 0) return;
    if (--partners_ == 0 && self().sprite) *self().sprite = apart_;
  }

 private:
  SpriteLook lit_;
  SpriteLook apart_;
  std::vector<const char*> sized_;
  float hueSpeed_;
  int partners_ = 0;
};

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

// ---------------------------------------------------------------------------------------------
// Building blocks.

Template particlePart(std::string name, const ParticleSettings& settings,
                      std::optional<Ramp> ramp = std::nullopt,
                      Gradient overLife = Gradient({}, {{0, 1}, {1, 0}})) {
  Template t;
  t.def.name = std::move(name);
  ParticleSystem system(settings);
  system.colourOverLifetime = overLife;
  system.colorAnimation = ramp;
  t.def.particles = system;
  return t;
}

Template spritePart(std::string name, SpriteLook look, float shareOfHalf) {
  Template t;
  t.def.name = std::move(name);
  t.def.sprite = look;
  t.def.transform.scale = {shareOfHalf, shareOfHalf, 1};
  return t;
}

/// What one kind of half is made of.
struct TubeLook {
  SpriteLook tube;          // its own sprite: the neutral tube line, always seen
  SpriteLook lit;           // the tube while its partner overlaps it
  SpriteLook glass;         // "circle": the tinted glass of the tube
  float glassShare = 1;     // its size as a share of the half
  ParticleSettings trail;   // "paren": the glowing wake
  ParticleSettings dust;    // "Stars": the star dust it sheds
  ParticleSettings glints;  // neutral sparkles, so a dark half still twinkles
  float hueTurnsPerSecond = 0;
  std::optional<SpriteLook> aura;  // a soft halo behind it
};

TubeLook slotTube() {
  TubeLook look;
  look.tube = {.shape = Shape::Ring,
               .colour = kTubeWhite.withAlpha(0.92F),
               .detail = 0.085F,
               .order = kTubeOrder,
               .extent = kHalfExtent};
  look.lit = {.shape = Shape::Disc,
              .colour = kWhite,
              .rimColour = kIce.withAlpha(0.9F),
              .rimWidth = 0.12F,
              .order = kTubeOrder,
              .extent = kHalfExtent};
  look.glass = {.shape = Shape::Ring, .colour = kWhite, .detail = 0.34F, .order = kGlassOrder};
  look.glassShare = 1.06F;
  look.trail = {.startColor = kWhite.withAlpha(0.3F),
                .startSize = kHalfAcross * 0.96F,
                .startSpeed = 0,
                .lifetime = 0.34F,
                .rate = 150,
                .spread = 0,
                .look = {.shape = Shape::Ring, .detail = 0.14F, .order = kTrailOrder},
                .endSize = 0.55F,
                .maxParticles = 96};
  look.dust = {.startSize = 0.16F,
               .startSpeed = 0.45F,
               .lifetime = 0.9F,
               .rate = 26,
               .spread = 360,
               .look = {.shape = Shape::SoftDot, .order = kDustOrder},
               .endSize = 0.3F,
               .additive = true,
               .maxParticles = 64};
  look.glints = {.startColor = kTubeWhite.withAlpha(0.85F),
                 .startSize = 0.07F,
                 .startSpeed = 0.3F,
                 .lifetime = 0.7F,
                 .rate = 9,
                 .spread = 360,
                 .look = {.shape = Shape::SoftDot, .order = kDustOrder},
                 .endSize = 0.2F,
                 .additive = true,
                 .maxParticles = 16};
  return look;
}

TubeLook feverTube() {
  TubeLook look;
  look.tube = {.shape = Shape::RainbowRing,
               .colour = kWhite,
               .detail = 0.3F,
               .order = kFeverOrder + 1,
               .extent = kHalfExtent};
  look.lit = {.shape = Shape::RainbowDisc,
              .colour = kWhite,
              .rimColour = kWhite,
              .rimWidth = 0.16F,
              .order = kFeverOrder + 1,
              .extent = kHalfExtent};
  look.glass = {
      .shape = Shape::RainbowDisc, .colour = kWhite.withAlpha(0.5F), .order = kFeverOrder};
  look.glassShare = 0.72F;
  look.trail = {.startSize = kHalfAcross,
                .startSpeed = 0,
                .lifetime = 0.4F,
                .rate = 50,
                .spread = 0,
                .look = {.shape = Shape::RainbowRing, .detail = 0.2F, .order = kFeverOrder - 1},
                .endSize = 0.4F,
                .maxParticles = 64};
  look.dust = {.startColor = kAmber,
               .startSize = 0.2F,
               .startSpeed = 0.8F,
               .lifetime = 0.9F,
               .rate = 40,
               .spread = 360,
               .look = {.shape = Shape::SoftDot, .order = kFeverOrder - 1},
               .endSize = 0.2F,
               .additive = true,
               .maxParticles = 64};
  look.glints = {.startColor = kWhite,
                 .startSize = 0.1F,
                 .startSpeed = 0.6F,
                 .lifetime = 0.8F,
                 .rate = 24,
                 .spread = 360,
                 .look = {.shape = Shape::SoftDot, .order = kFeverOrder - 1},
                 .endSize = 0.2F,
                 .additive = true,
                 .maxParticles = 32};
  look.hueTurnsPerSecond = 0.6F;
  look.aura = SpriteLook{
      .shape = Shape::SoftDot, .colour = kWhite.withAlpha(0.35F), .order = kFeverOrder - 2};
  return look;
}

/// A half of either kind.
Template tubeHalf(const TubeLook& look) {
  Template t;
  t.def.sprite = look.tube;
  // Half the drawn width, in the half's own units.
  t.def.collider = Collider2D{.radius = 0.5F * kHalfExtent};
  t.children.push_back(particlePart("paren", look.trail));
  t.children.push_back(spritePart("circle", look.glass, look.glassShare));
  t.children.push_back(
      particlePart("Stars", look.dust, std::nullopt, Gradient({}, {{0, 1}, {1, 0}})));
  t.children.push_back(particlePart("glints", look.glints));
  std::vector<const char*> sized{"circle"};
  if (look.aura) {
    t.children.push_back(spritePart("aura", *look.aura, 1.9F));
    sized.push_back("aura");
  }
  t.behaviours.push_back(make<NeonTube>(look.lit, sized, look.hueTurnsPerSecond));
  return t;
}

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
                 .half = [slotLook = slotTube()](Slot) { return tubeHalf(slotLook); },
                 .feverHalf = [fever = feverTube()] { return tubeHalf(fever); }},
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
