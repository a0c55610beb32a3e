// The cyber play scene's art: halves of energy rings and plasma, clears of hot streaks, the
// rainbow fever ring and the fever's end, and the theme's row for the shared three-theme round.

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/world.h"
#include "fever/fever_ring.h"
#include "round/rules.h"
#include "scenes/build_helpers.h"
#include "scenes/cyber_look.h"
#include "scenes/trio_backdrops.h"
#include "scenes/trio_scenes.h"
#include "scenes/trio_wiring.h"
#include "shared/names.h"
#include "trioballs/ball_script.h"
#include "trioballs/clear_effect.h"
#include "trioballs/spinner.h"

namespace crosstap {

using namespace build;
using namespace cyberlook;

namespace {

/// How wide a half is drawn, in world units: the share of R the round scales it to. Parts of a
/// half keep their own scale, so they are sized from this and stay as big as the collider.
float halfWidth(const World& world) { return ballScaleFor(kCyberRules, world); }

// --- halves -------------------------------------------------------------------------------

/// "ring1": the energy ring, one ring a frame left where the half was, so the half drags a wake
/// of shrinking, fading rings. Its colour is the slot's, set by the ball script.
ParticleSystem energyRing(float width, Shape shape) {
  return particles({.startColor = kWhite,
                    .startSize = width * 0.86F,
                    .startSpeed = 0,
                    .lifetime = 0.24F,
                    .rate = 60,
                    .spread = 0,
                    .look = {.shape = shape, .detail = 0.11F, .order = 2},
                    .endSize = 0.55F,
                    .maxParticles = 48},
                   Gradient({}, {{0, 1}, {0.05F, 0.3F}, {1, 0}}));
}

/// "plasma": a cloud of faint glowing motes; many overlap at the half to make a hot core and the
/// older ones drift apart behind it. The ball script gives them a very low alpha.
ParticleSettings plasmaSettings(float width) {
  return {.startColor = kWhite,
          .startSize = width * 0.72F,
          .startSpeed = 0.5F,
          .lifetime = 0.32F,
          .rate = 300,
          .look = {.shape = Shape::SoftDot, .order = 1},
          .endSize = 0.3F,
          .additive = true,
          .maxParticles = 160};
}

/// "ring2": the overlap mark. A thick white-hot ring spitting sparks, with a spinning square
/// reticle locked on the core, so an overlap reads by brightness and shape whatever the colour.
Template overlapMark(float width) {
  ParticleSystem sparks = particles({.startColor = kHotWhite,
                                     .startSize = width * 0.34F,
                                     .startSpeed = 4.8F,
                                     .lifetime = 0.2F,
                                     .rate = 80,
                                     .look = {.shape = Shape::Streak, .detail = 0.1F, .order = 7},
                                     .alignToVelocity = true,
                                     .endSize = 0.6F,
                                     .additive = true,
                                     .maxParticles = 32},
                                    Gradient({{0, kWhite}, {1, kCyan}}, {{0, 1}, {1, 0}}));
  Template mark = part("ring2", SpriteLook{.shape = Shape::Ring, .detail = 0.2F, .order = 6}, width,
                       std::move(sparks));
  mark.def.active = false;  // shown by the ball script while the halves overlap
  // Glowing echoes of the mark that keep swelling out of it.
  mark.children.push_back(
      part("flare", std::nullopt, 1,
           particles({.startColor = kCyan,
                      .startSize = width * 1.05F,
                      .startSpeed = 0,
                      .lifetime = 0.28F,
                      .rate = 0,
                      .burst = 1,
                      .look = {.shape = Shape::Ring, .detail = 0.08F, .order = 6},
                      .endSize = 1.6F,
                      .duration = 0.14F,
                      .additive = true,
                      .maxParticles = 8},
                     Gradient({{0, kWhite}, {1, kCyan}}, {{0, 0.9F}, {1, 0}}))));
  Template lock =
      part("lock", SpriteLook{.shape = Shape::Frame, .colour = kWhite, .detail = 0.16F, .order = 6},
           width * 0.5F);
  lock.behaviours.push_back(make<saiba>(saiba::Turn::Growing));
  mark.children.push_back(std::move(lock));
  return mark;
}

/// Two short arcs turning against each other inside the ring.
void addArcs(Template& half, float width, Shape shape, Colour outer, Colour inner) {
  Template arc1 =
      part("arc1",
           SpriteLook{.shape = shape, .colour = outer, .detail = 0.12F, .order = 5, .fill = 0.22F},
           width * 0.7F);
  arc1.behaviours.push_back(make<saiba>(saiba::Turn::Growing));
  Template arc2 =
      part("arc2",
           SpriteLook{.shape = shape, .colour = inner, .detail = 0.14F, .order = 5, .fill = 0.16F},
           width * 0.52F);
  arc2.behaviours.push_back(make<saiba>(saiba::Turn::Falling));
  half.children.push_back(std::move(arc1));
  half.children.push_back(std::move(arc2));
}

/// A half of slot colour: a thin neutral rim (the collider's edge), the tinted energy ring and
/// plasma, a white-hot core and the spinning arcs.
Template halfTemplate(float width) {
  Template t;
  t.def.sprite = kHalfRim;
  t.def.collider = Collider2D{};
  t.children.push_back(part("ring1", std::nullopt, 1, energyRing(width, Shape::Ring)));
  t.children.push_back(part("plasma", std::nullopt, 1, particles(plasmaSettings(width))));
  t.children.push_back(part(
      "core", SpriteLook{.shape = Shape::SoftDot, .colour = kHotWhite.withAlpha(0.9F), .order = 4},
      width * 0.3F));
  addArcs(t, width, Shape::Ring, kWhite.withAlpha(0.7F), kCyan.withAlpha(0.55F));
  t.children.push_back(overlapMark(width));
  return t;
}

/// The fever pair: the same build in rainbow, with a rainbow wake and a rainbow core.
Template feverHalfTemplate(float width) {
  Template t;
  t.def.sprite = SpriteLook{.shape = Shape::RainbowRing, .detail = 0.08F, .order = 3};
  t.def.collider = Collider2D{};
  t.children.push_back(part("ring1", std::nullopt, 1, energyRing(width, Shape::RainbowRing)));
  ParticleSystem plasma(plasmaSettings(width));
  plasma.colorAnimation =
      std::array<Colour, 5>{rgb(0xFFFFFF, 0.09F), rgb(0xFFE14D, 0.08F), rgb(0x3DFF8A, 0.07F),
                            rgb(0x2E9BFF, 0.06F), rgb(0xB24DFF, 0)};
  t.children.push_back(part("plasma", std::nullopt, 1, std::move(plasma)));
  t.children.push_back(part(
      "core",
      SpriteLook{.shape = Shape::RainbowDisc, .rimColour = kWhite, .rimWidth = 0.16F, .order = 4},
      width * 0.42F));
  addArcs(t, width, Shape::RainbowRing, kWhite, kWhite.withAlpha(0.8F));
  t.children.push_back(overlapMark(width));
  return t;
}

// --- clears ---------------------------------------------------------------------------------

/// A colour animation from white-hot through three slot-coloured entries (the clear effect
/// writes them) to nothing.
std::array<Colour, 5> sparkRamp() { return {kWhite, kWhite, kWhite, kWhite, rgb(0x401020, 0)}; }

/// `cypa`: a white flash, a burst of hot streaks ("cyber") and a shock ring ("cyber2"), both in
/// the slot colour brightened, and a few slower white sparks that fall away.
Template clearEffect(Slot slot, GameState& game) {
  Template t;
  t.def.name = "cypa" + std::to_string(slot.number);
  ParticleSystem streaks = particles({.startSize = 0.95F,
                                      .startSpeed = 8.5F,
                                      .lifetime = 0.42F,
                                      .rate = 0,
                                      .burst = 30,
                                      .look = {.shape = Shape::Streak, .detail = 0.06F, .order = 3},
                                      .gravity = {0, -6},
                                      .alignToVelocity = true,
                                      .endSize = 0.35F,
                                      .looping = false,
                                      .duration = 0.1F,
                                      .additive = true});
  streaks.colorAnimation = sparkRamp();
  ParticleSystem shock = particles({.startSize = 0.7F,
                                    .startSpeed = 0,
                                    .lifetime = 0.36F,
                                    .rate = 0,
                                    .burst = 1,
                                    .look = {.shape = Shape::Ring, .detail = 0.045F, .order = 2},
                                    .endSize = 4.6F,
                                    .looping = false,
                                    .duration = 0.1F,
                                    .additive = true});
  shock.colorAnimation = sparkRamp();
  ParticleSystem embers = particles({.startColor = kHotWhite,
                                     .startSize = 0.42F,
                                     .startSpeed = 3.6F,
                                     .lifetime = 0.46F,
                                     .rate = 0,
                                     .burst = 18,
                                     .look = {.shape = Shape::Streak, .detail = 0.12F, .order = 4},
                                     .gravity = {0, -9},
                                     .alignToVelocity = true,
                                     .endSize = 0.5F,
                                     .looping = false,
                                     .duration = 0.1F,
                                     .additive = true},
                                    fadeOut());
  ParticleSystem flash = particles({.startColor = kWhite,
                                    .startSize = 1.9F,
                                    .startSpeed = 0,
                                    .lifetime = 0.16F,
                                    .rate = 0,
                                    .burst = 1,
                                    .look = {.shape = Shape::SoftDot, .order = 5},
                                    .endSize = 0.2F,
                                    .looping = false,
                                    .duration = 0.1F,
                                    .additive = true},
                                   fadeOut(0.9F));
  t.children.push_back(part("cyber", std::nullopt, 1, std::move(streaks)));
  t.children.push_back(part("cyber2", std::nullopt, 1, std::move(shock)));
  t.children.push_back(part("embers", std::nullopt, 1, std::move(embers)));
  t.children.push_back(part("flash", std::nullopt, 1, std::move(flash)));
  t.behaviours.push_back(
      [slot, &game] { return std::make_unique<ClearEffect>(cyberparticle, slot, game); });
  return t;
}

// --- fever ----------------------------------------------------------------------------------

/// The fever ring: rainbow shock waves pulse out from the catch over the whole screen while warp
/// streaks pour from a white-hot core and two rainbow arcs spin round it. It goes by itself when
/// the run begins, so nothing of it lingers into the run.
Template feverRing(GameState& game) {
  Template t;
  t.def.name = names::kFeverRing;
  t.def.sprite =
      SpriteLook{.shape = Shape::RainbowRing, .detail = 0.1F, .order = 3, .extent = 1.6F};
  t.behaviours.push_back(make<clashfeaverball>(Theme::Cyber, std::ref(game)));

  ParticleSystem waves =
      particles({.startSize = 1.2F,
                 .startSpeed = 0,
                 .lifetime = 1.1F,
                 .rate = 0,
                 .burst = 1,
                 .look = {.shape = Shape::RainbowRing, .detail = 0.035F, .order = 1},
                 .endSize = 11,
                 .duration = 0.28F,
                 .additive = true},
                Gradient({}, {{0, 0.9F}, {1, 0}}));
  ParticleSystem warp = particles({.startSize = 1.3F,
                                   .startSpeed = 9,
                                   .lifetime = 0.55F,
                                   .rate = 140,
                                   .look = {.shape = Shape::Streak, .detail = 0.05F, .order = 2},
                                   .alignToVelocity = true,
                                   .endSize = 1.6F,
                                   .additive = true});
  warp.colorAnimation =
      std::array<Colour, 5>{kWhite, kCyan, kMagenta, rgb(0x7A3DFF, 0.6F), rgb(0x7A3DFF, 0)};
  ParticleSystem glow = particles({.startColor = kWhite,
                                   .startSize = 2.4F,
                                   .startSpeed = 0,
                                   .lifetime = 0.3F,
                                   .rate = 12,
                                   .burst = 1,
                                   .look = {.shape = Shape::SoftDot, .order = 4},
                                   .endSize = 0.6F,
                                   .additive = true},
                                  fadeOut(0.6F));
  t.children.push_back(part("waves", std::nullopt, 1, std::move(waves)));
  t.children.push_back(part("warp", std::nullopt, 1, std::move(warp)));
  t.children.push_back(part("glow", std::nullopt, 1, std::move(glow)));
  Template outer =
      part("arcs",
           SpriteLook{.shape = Shape::RainbowRing, .detail = 0.1F, .order = 5, .fill = 0.3F}, 2.6F);
  outer.behaviours.push_back(make<saiba>(saiba::Turn::Growing));
  Template inner = part(
      "arcs2", SpriteLook{.shape = Shape::RainbowRing, .detail = 0.14F, .order = 5, .fill = 0.22F},
      1.3F);
  inner.behaviours.push_back(make<saiba>(saiba::Turn::Falling));
  t.children.push_back(std::move(outer));
  t.children.push_back(std::move(inner));
  return t;
}

/// Shown for a second at the fever's end: a white flash, a storm of streaks over the whole
/// screen, cyan and magenta shock rings one after another, and a big reticle turning at the
/// centre.
Template feverEnd(const World& world) {
  const float reach = world.camera().worldHeight();
  Template t;
  t.def.name = "cyberfeaverendmoto";
  ParticleSystem flash = particles({.startColor = rgb(0xA8F4FF),
                                    .startSize = reach * 1.1F,
                                    .startSpeed = 0,
                                    .lifetime = 0.45F,
                                    .rate = 0,
                                    .burst = 1,
                                    .look = {.shape = Shape::SoftDot, .order = 1},
                                    .endSize = 0.3F,
                                    .looping = false,
                                    .duration = 0.1F,
                                    .additive = true},
                                   fadeOut(0.7F));
  ParticleSystem storm = particles({.startSize = 1.8F,
                                    .startSpeed = 14,
                                    .lifetime = 0.6F,
                                    .rate = 60,
                                    .burst = 70,
                                    .look = {.shape = Shape::Streak, .detail = 0.025F, .order = 3},
                                    .alignToVelocity = true,
                                    .endSize = 1.4F,
                                    .looping = false,
                                    .duration = 0.5F,
                                    .additive = true});
  storm.colorAnimation =
      std::array<Colour, 5>{kWhite, kCyan, kCyan, kMagenta, kMagenta.withAlpha(0)};
  ParticleSystem cyanRings = particles({.startColor = kCyan,
                                        .startSize = 0.8F,
                                        .startSpeed = 0,
                                        .lifetime = 0.7F,
                                        .rate = 0,
                                        .burst = 1,
                                        .look = {.shape = Shape::Ring, .detail = 0.05F, .order = 2},
                                        .endSize = 13,
                                        .duration = 0.3F,
                                        .additive = true},
                                       fadeOut());
  ParticleSystem magentaRings = cyanRings;
  magentaRings.settings.startColor = kMagenta;
  magentaRings.settings.duration = 0.45F;
  magentaRings.settings.lifetime = 0.55F;
  magentaRings.settings.look.detail = 0.1F;
  t.children.push_back(part("flash", std::nullopt, 1, std::move(flash)));
  t.children.push_back(part("storm", std::nullopt, 1, std::move(storm)));
  t.children.push_back(part("rings", std::nullopt, 1, std::move(cyanRings)));
  t.children.push_back(part("rings2", std::nullopt, 1, std::move(magentaRings)));
  Template reticle = part(
      "reticle",
      SpriteLook{
          .shape = Shape::Frame, .colour = kWhite.withAlpha(0.85F), .detail = 0.04F, .order = 4},
      2.6F);
  reticle.behaviours.push_back(make<saiba>(saiba::Turn::Growing));
  Template halo = part(
      "halo",
      SpriteLook{.shape = Shape::Ring, .colour = kCyan, .detail = 0.05F, .order = 4, .fill = 0.75F},
      3.4F);
  halo.behaviours.push_back(make<saiba>(saiba::Turn::Falling));
  t.children.push_back(std::move(reticle));
  t.children.push_back(std::move(halo));
  return t;
}

// --- the scene ------------------------------------------------------------------------------

TrioPieces buildCyber(World& world, GameState& game) {
  spawnCyberBackdrop(world);
  const float width = halfWidth(world);
  TrioPieces pieces;
  addTrioHalves(world, game,
                {.theme = Theme::Cyber,
                 .script = &cyberpar2syoutotu,
                 .clears = [&game](Slot slot) { return std::vector{clearEffect(slot, game)}; },
                 .half = [width](Slot) { return halfTemplate(width); },
                 .feverHalf = [width] { return feverHalfTemplate(width); }},
                pieces);
  pieces.ring = &world.addTemplate(feverRing(game));
  pieces.feverEnd = &world.addTemplate(feverEnd(world));
  return pieces;
}

const TrioArt kCyberArt{.theme = Theme::Cyber,
                        .ground = kGround,
                        .score = kScore,
                        .offer = {rgb(0x02060A, 0.88F), kWhite, kMagenta, kCyan, kMagenta},
                        .clearSounds = {"sounds/cyber_clear.ogg", "sounds/cyber_clear2.ogg",
                                        "sounds/cyber_clear3.ogg", "sounds/cyber_clear4.ogg"},
                        .feverEndSound = "sounds/cyber_fever_end.ogg",
                        .build = buildCyber};

}  // namespace

void buildCyberPlay(World& world, GameState& game) { buildTrioPlay(world, game, kCyberArt); }

}  // namespace crosstap
