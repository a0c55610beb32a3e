// Neon's halves: a glowing tube round tinted glass, with a wake, star dust and glints, that
// lights up into a pulsing white disc while its partner overlaps it; the fever pair is a
// rainbow tube. Also the parts that the scene's effects build from.

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/world.h"
#include "scenes/build_helpers.h"
#include "scenes/neon_halves.h"
#include "scenes/neon_look.h"

namespace crosstap {

using namespace build;
using namespace neonlook;

Template neonlook::particlePart(std::string name, const ParticleSettings& settings,
                                std::optional<Ramp> ramp, Gradient overLife) {
  Template t;
  t.def.name = std::move(name);
  ParticleSystem system(settings);
  system.colourOverLifetime = overLife;
  system.colorAnimation = ramp;
  t.def.particles = system;
  return t;
}

Template neonlook::spritePart(std::string name, SpriteLook look, float shareOfHalf) {
  Template t;
  t.def.name = std::move(name);
  t.def.sprite = look;
  t.def.transform.scale = {shareOfHalf, shareOfHalf, 1};
  return t;
}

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

}  // namespace

Template neonlook::slotHalf() { return tubeHalf(slotTube()); }

Template neonlook::feverHalf() { return tubeHalf(feverTube()); }

}  // namespace crosstap
