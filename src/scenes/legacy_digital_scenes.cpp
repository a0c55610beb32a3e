// "legacy_digital1" and "legacy_digital2": the two earlier generations of digital halves, their
// pixel swirls and bursts of 0s and 1s.

#include <string>
#include <utility>

#include "engine/world.h"
#include "fever/fever_ring.h"
#include "front/decorations.h"
#include "legacy/digital_ball.h"
#include "round/rules.h"
#include "scenes/build_helpers.h"
#include "scenes/digital_look.h"
#include "scenes/legacy_round_scene.h"
#include "scenes/legacy_scenes.h"
#include "scenes/pop_look.h"
#include "scenes/services.h"
#include "services/sound_effects.h"
#include "shared/names.h"
#include "trioballs/spinner.h"

namespace crosstap {

using namespace build;
using namespace digitallook;

namespace {

/// A burst of 0s and 1s in phosphor green, gone after a second.
Template digitBurst(std::string name, float reach) {
  Template t;
  t.def.name = std::move(name);
  for (const auto& [partName, shape] : {std::pair{"no0", Shape::Digit0}, {"no1", Shape::Digit1}}) {
    ParticleSystem digits(ParticleSettings{.startColor = kPhosphor,
                                           .startSize = reach * 0.3F,
                                           .startSpeed = reach * 3.5F,
                                           .lifetime = 0.5F,
                                           .rate = 0,
                                           .burst = 9,
                                           .look = {.shape = shape, .order = 4},
                                           .endSize = 0.6F,
                                           .looping = false,
                                           .duration = 0.1F});
    digits.colourOverLifetime = Gradient({{0, kWhite}, {1, kPhosphor}}, {{0, 1}, {1, 0}});
    t.children.push_back(part(partName, std::nullopt, 1, std::move(digits)));
  }
  t.behaviours.push_back(make<parent>());
  return t;
}

/// A slow swirl of pixels about a half, `size` across.
ParticleSystem pixelSwirl(float size, float rate, Colour colour = kWhite) {
  return particles({.startColor = colour,
                    .startSize = size * 0.16F,
                    .startSpeed = size * 0.5F,
                    .lifetime = 0.45F,
                    .rate = rate,
                    .look = {.shape = Shape::Square, .detail = 0.1F, .order = 3},
                    .endSize = 0.4F,
                    .maxParticles = 64},
                   fadeOut());
}

/// A first-generation digital half: a grey rim, its own glow of pixels in the derived colour,
/// two rings of slot-coloured pixels, and two white ones that light up in the overlap.
Template digitalHalf(float width) {
  Template t;
  t.def.sprite = SpriteLook{.shape = Shape::Ring, .colour = kRimGrey, .detail = 0.06F, .order = 3};
  t.def.collider = Collider2D{};
  t.def.particles = pixelSwirl(width * 1.4F, 30);
  t.children.push_back(
      part("ring1", std::nullopt, 1,
           ParticleSystem({.startSize = width * 0.9F,
                           .startSpeed = 0,
                           .lifetime = 0.3F,
                           .rate = 20,
                           .look = {.shape = Shape::Frame, .detail = 0.16F, .order = 4},
                           .endSize = 0.7F,
                           .maxParticles = 16})));
  t.children.push_back(part("ring2", std::nullopt, 1, pixelSwirl(width, 40)));
  Template ring3 =
      part("ring3", SpriteLook{.shape = Shape::Frame, .detail = 0.2F, .order = 6}, width * 0.95F);
  ring3.def.active = false;
  ring3.behaviours.push_back(make<saiba>(saiba::Turn::Growing));
  Template ring4 = part("ring4", std::nullopt, 1, pixelSwirl(width * 1.2F, 80, kWhite));
  ring4.def.active = false;
  t.children.push_back(std::move(ring3));
  t.children.push_back(std::move(ring4));
  return t;
}

}  // namespace

void buildLegacyDigital1(World& world, GameState& game) {
  world.background = kGround;
  spawnServices(world, game, Theme::Digital);
  spawnScore(world, kQuietScore);

  const float width = ballScaleFor(kPopRules, world);
  LegacyScene scene{.theme = Theme::Pop, .music = Theme::Digital, .rules = &kPopRules};
  Template* cypa = &world.addTemplate(digitBurst("cypa", width));
  for (Slot slot : kSlots) {
    for (int half = 1; half <= 2; ++half) {
      Template t = digitalHalf(width);
      // The horizontal half is made first: its colour serves the pair.
      if (half == 1) t.behaviours.push_back(make<DrawsDigitalColour>(slot, std::ref(game)));
      t.behaviours.push_back(make<digitalsyoutotu>(slot, std::ref(game), cypa));
      addHalf(world, scene.templates, slot, half, std::move(t));
    }
  }
  scene.clear = [cypa](World& w, Slot /*slot*/, glm::vec3 at) { w.instantiate(*cypa, at); };
  scene.ring = &world.addTemplate(poplook::feverRing(game, Theme::Pop));
  scene.feverHalves = {rainbowHalf(kRimGrey), rainbowHalf(kRimGrey)};
  spawnLegacyRound(world, game, std::move(scene));
}

namespace {

/// A second-generation digital half: a grey pixel rim, the slot-coloured core "circle" and the
/// white core "shiro" of the overlap.
Template digital2Half(float width) {
  Template t;
  t.def.sprite = SpriteLook{.shape = Shape::Frame,
                            .colour = kRimGrey,
                            .detail = 0.08F,
                            .order = 3,
                            .extent = kLook * 0.8F};
  t.def.collider = Collider2D{.radius = 0.5F * kLook};
  t.children.push_back(part("circle", std::nullopt, 1, pixelSwirl(width * 1.3F, 90)));
  Template shiro = part("shiro", SpriteLook{.shape = Shape::Square, .detail = 0.15F, .order = 5},
                        width * 0.62F, pixelSwirl(width * 1.5F, 120, kWhite));
  shiro.def.active = false;
  t.children.push_back(std::move(shiro));
  return t;
}

}  // namespace

void buildLegacyDigital2(World& world, GameState& game) {
  world.background = kGround;
  spawnServices(world, game, Theme::Digital);
  spawnScore(world, kQuietScore);
  // The catch sweep of the digital round plays its clear sound from "sound".
  world.spawn({.name = "sound"}, behaviours(std::make_unique<soundeffect>(
                                     std::vector<std::string>{"sounds/digital_clear.ogg"})));

  const float width = ballScaleFor(kDigitalRules, world) * kLook;
  LegacyScene scene{.theme = Theme::Digital, .music = Theme::Digital, .rules = &kDigitalRules};
  Template* digipa = &world.addTemplate(digitBurst("digipa", width));
  for (Slot slot : kSlots) {
    for (int half = 1; half <= 2; ++half) {
      Template t = digital2Half(width);
      t.behaviours.push_back(make<digital2syoutotu>(slot, std::ref(game), digipa));
      addHalf(world, scene.templates, slot, half, std::move(t));
    }
  }
  scene.clear = [digipa](World& w, Slot /*slot*/, glm::vec3 at) { w.instantiate(*digipa, at); };

  // The digital ring turns while the pixels of its "en" grow.
  Template ring;
  ring.def.name = names::kFeverRing;
  ring.def.sprite = SpriteLook{.shape = Shape::RainbowRing, .detail = 0.1F, .order = 1};
  ring.def.transform.scale = {1.4F, 1.4F, 1};
  ring.children.push_back(part("en", std::nullopt, 1, pixelSwirl(1.2F, 60, kPhosphor)));
  ring.behaviours.push_back(make<clashfeaverball>(Theme::Digital, std::ref(game)));
  scene.ring = &world.addTemplate(std::move(ring));
  // The digital fever pair swaps its core "en" for "en2" in the overlap.
  for (Template& t : scene.feverHalves) {
    t.def.sprite = SpriteLook{.shape = Shape::RainbowDisc,
                              .rimColour = kWhite,
                              .rimWidth = 0.1F,
                              .order = 4,
                              .extent = kLook};
    t.def.collider = Collider2D{.radius = 0.5F * kLook};
    t.children.push_back(part("en", std::nullopt, 1, pixelSwirl(width * 1.2F, 60)));
    Template en2 =
        part("en2", SpriteLook{.shape = Shape::Frame, .detail = 0.2F, .order = 6}, width * 0.9F);
    en2.def.active = false;
    t.children.push_back(std::move(en2));
  }
  spawnLegacyRound(world, game, std::move(scene));
}

}  // namespace crosstap
