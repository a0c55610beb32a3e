// Cyber's halves: a thin rim round a tinted energy ring and plasma, a white-hot core, spinning
// arcs and the overlap mark; the fever pair is the same build in rainbow.

#include <array>
#include <optional>
#include <utility>

#include "engine/world.h"
#include "round/round.h"
#include "round/rules.h"
#include "scenes/build_helpers.h"
#include "scenes/cyber_halves.h"
#include "scenes/cyber_look.h"
#include "trioballs/spinner.h"

namespace crosstap {

using namespace build;
using namespace cyberlook;

namespace {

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

}  // namespace

float cyberlook::halfWidth(const World& world) { return ballScaleFor(kCyberRules, world); }

Template cyberlook::halfTemplate(float width) {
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

Template cyberlook::feverHalfTemplate(float width) {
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

}  // namespace crosstap
