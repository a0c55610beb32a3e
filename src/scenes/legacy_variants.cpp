#include <array>
#include <optional>
#include <string>
#include <utility>

#include "engine/world.h"
#include "fever/fever_pair.h"
#include "fever/fever_ring.h"
#include "fever/round_end.h"
#include "front/decorations.h"
#include "front/music_starters.h"
#include "front/sound_effects.h"
#include "legacy/cyber_ball.h"
#include "legacy/digital_ball.h"
#include "legacy/legacy_round.h"
#include "legacy/line_bursts.h"
#include "legacy/piano_ball.h"
#include "legacy/piano_rings.h"
#include "pop/contact_clear.h"
#include "pop/hit_burst.h"
#include "round/round.h"
#include "scenes/build_helpers.h"
#include "scenes/cyber_look.h"
#include "scenes/digital_look.h"
#include "scenes/legacy_scenes.h"
#include "scenes/pop_look.h"
#include "scenes/services.h"
#include "shared/names.h"
#include "trioballs/spinner.h"

namespace crosstap {

using namespace build;

namespace {

// These rounds wear the live themes' looks: pop's paper, cyber's grid, digital's phosphor.
using cyberlook::kHotWhite;
using digitallook::kPhosphor;
using digitallook::kRimGrey;

/// The second-wave template names of the piano's fever run: "piano21" ... "piano40".
std::string pianoSecondWave(Slot slot, int half) {
  return "piano" + std::to_string(2 * slot.number + 18 + half);
}

/// What differs between the earlier rounds' scenes; the fever, the round's end and the wiring
/// are the same in all.
struct LegacyScene {
  Theme theme;              // whose round state, fever pair and ring
  Theme music;              // whose play music
  const RoundRules* rules;  // the pop round, or the digital one
  RoundTemplates templates;
  LegacyClear clear;
  Template* ring = nullptr;             // the fever ring
  std::array<Template, 2> feverHalves;  // the fever pair, without its scripts
};

/// The fever, the round end that the catch asks for, and the round with its earlier theme.
void spawnLegacyRound(World& world, GameState& game, LegacyScene scene) {
  const Theme theme = scene.theme;
  for (int half = 1; half <= 2; ++half) {
    Template t = std::move(scene.feverHalves[static_cast<std::size_t>(half - 1)]);
    t.def.name = half == 1 ? names::kFeverHorizontal : names::kFeverVertical;
    t.def.tag = "feaver";
    t.def.collider = t.def.collider.value_or(Collider2D{});
    const bool judges = half == 1;
    // The sweep runs ahead of the catch, so the catch finds the board already clear.
    if (judges) t.behaviours.push_back(make<LegacyCatchSweep>(theme, std::ref(game), scene.clear));
    t.behaviours.push_back(make<feaversyoutotu>(theme, std::ref(game), judges));
    scene.templates.feverPair[static_cast<std::size_t>(half - 1)] =
        &world.addTemplate(std::move(t));
  }
  world.spawn({.name = names::kFeverClash},
              behaviours(std::make_unique<feaverclash>(theme, game, scene.ring, "")));
  const RoundEndRules& endRules = roundEndRulesOf(theme);
  world.spawn({.name = endRules.objectName},
              behaviours(std::make_unique<feaverafter>(endRules, game, ObjectId{})));
  world.spawn({.name = names::kController},
              behaviours(std::make_unique<Round>(
                  *scene.rules, game, scene.templates,
                  std::make_unique<LegacyRoundTheme>(theme, game, scene.clear))));
  world.spawn({.name = "music"}, behaviours(std::make_unique<bgmmain>(scene.music)));
}

/// The pop fever pair's look, its rim `rim`; the scene names it and gives it its scripts.
Template rainbowHalf(Colour rim) {
  Template t;
  t.def.sprite = poplook::feverHalf(rim);
  return t;
}

// --- legacy_cyber -------------------------------------------------------------------------

/// A spray of hot streaks and a white flash, gone after a second.
Template cyberSparks(std::string name) {
  Template t;
  t.def.name = std::move(name);
  t.children.push_back(
      part("sparks", std::nullopt, 1,
           particles({.startColor = kHotWhite,
                      .startSize = 0.8F,
                      .startSpeed = 7,
                      .lifetime = 0.4F,
                      .rate = 0,
                      .burst = 24,
                      .look = {.shape = Shape::Streak, .detail = 0.07F, .order = 3},
                      .alignToVelocity = true,
                      .endSize = 0.3F,
                      .looping = false,
                      .duration = 0.1F,
                      .additive = true},
                     fadeOut())));
  t.children.push_back(part("flash", std::nullopt, 1,
                            particles({.startColor = cyberlook::kCyan,
                                       .startSize = 1.8F,
                                       .startSpeed = 0,
                                       .lifetime = 0.18F,
                                       .rate = 0,
                                       .burst = 1,
                                       .look = {.shape = Shape::SoftDot, .order = 5},
                                       .endSize = 0.2F,
                                       .looping = false,
                                       .duration = 0.1F,
                                       .additive = true},
                                      fadeOut(0.8F))));
  t.behaviours.push_back(make<parent>());
  return t;
}

/// An earlier cyber half: a neutral rim, and the three sprites its script tints.
Template cyberHalf(float width) {
  Template t;
  t.def.sprite = cyberlook::kHalfRim;
  t.def.collider = Collider2D{};
  t.children.push_back(
      part("cyber1", SpriteLook{.shape = Shape::Ring, .detail = 0.16F, .order = 4}, width * 0.9F));
  Template inner =
      part("cyber2", SpriteLook{.shape = Shape::Ring, .detail = 0.2F, .order = 4, .fill = 0.7F},
           width * 0.6F);
  inner.behaviours.push_back(make<saiba>(saiba::Turn::Falling));
  t.children.push_back(std::move(inner));
  t.children.push_back(
      part("cyber3", SpriteLook{.shape = Shape::SoftDot, .order = 5}, width * 0.42F));
  return t;
}

}  // namespace

void buildLegacyCyber(World& world, GameState& game) {
  world.background = cyberlook::kGround;
  spawnServices(world, game, Theme::Cyber);
  cyberlook::spawnGrid(world);
  spawnScore(world, cyberlook::kScore);

  // The lines that every line burst copies; each stretches out and removes itself.
  cyberclash::Lines lines{};
  for (int i = 0; i < cyberclash::kMaxLines; ++i) {
    Template line;
    line.def.name = "clashno" + std::to_string(i + 1);
    line.def.sprite = SpriteLook{.shape = Shape::Square, .order = 2};
    line.behaviours.push_back(make<cybereffect>(std::ref(game)));
    lines[static_cast<std::size_t>(i)] = &world.addTemplate(std::move(line));
  }
  for (Slot slot : kSlots) {
    world.spawn({.name = "cyberclash" + std::to_string(slot.number)},
                behaviours(std::make_unique<cyberclash>(
                    slot, game, lines,
                    "sounds/cyber_clear" + std::string(slot.number % 2 == 0 ? "2.ogg" : ".ogg"))));
  }
  Template* sparks = &world.addTemplate(cyberSparks("spark"));

  const float width = ballScaleFor(kPopRules, world);
  LegacyScene scene{.theme = Theme::Pop, .music = Theme::Cyber, .rules = &kPopRules};
  for (Slot slot : kSlots) {
    // The clear effect sets off the slot's line burst where the press was.
    Template cypa = cyberSparks("cypa" + std::to_string(slot.number));
    cypa.behaviours.push_back([slot] {
      return std::make_unique<StartCue>([slot](World& w, Object& /*self*/) {
        w.behaviourOn<cyberclash>("cyberclash" + std::to_string(slot.number)).balleight();
      });
    });
    Template* effect = &world.addTemplate(std::move(cypa));
    for (int half = 1; half <= 2; ++half) {
      const auto index = static_cast<std::size_t>(half - 1);
      Template t = cyberHalf(width);
      t.def.name = names::halfTemplate(slot, half);
      t.def.tag = names::slotTag(slot);
      t.behaviours.push_back(make<cybersyoutotu>(slot, std::ref(game), effect));
      scene.templates.halves[slot][index] = &world.addTemplate(t);
      t.def.name = names::secondWaveTemplate(slot, half);
      scene.templates.secondWave[slot][index] = &world.addTemplate(std::move(t));
    }
  }
  scene.clear = [sparks](World& w, Slot /*slot*/, glm::vec3 at) { w.instantiate(*sparks, at); };
  scene.ring = &world.addTemplate(poplook::feverRing(game, Theme::Pop));
  scene.feverHalves = {rainbowHalf(kWhite), rainbowHalf(kWhite)};
  spawnLegacyRound(world, game, std::move(scene));
}

namespace {

// --- legacy_digital1 and legacy_digital2 --------------------------------------------------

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
  world.background = digitallook::kGround;
  spawnServices(world, game, Theme::Digital);
  spawnScore(world, digitallook::kQuietScore);

  const float width = ballScaleFor(kPopRules, world);
  LegacyScene scene{.theme = Theme::Pop, .music = Theme::Digital, .rules = &kPopRules};
  Template* cypa = &world.addTemplate(digitBurst("cypa", width));
  for (Slot slot : kSlots) {
    for (int half = 1; half <= 2; ++half) {
      const auto index = static_cast<std::size_t>(half - 1);
      Template t = digitalHalf(width);
      t.def.name = names::halfTemplate(slot, half);
      t.def.tag = names::slotTag(slot);
      // The horizontal half is made first: its colour serves the pair.
      if (half == 1) t.behaviours.push_back(make<DrawsDigitalColour>(slot, std::ref(game)));
      t.behaviours.push_back(make<digitalsyoutotu>(slot, std::ref(game), cypa));
      scene.templates.halves[slot][index] = &world.addTemplate(t);
      t.def.name = names::secondWaveTemplate(slot, half);
      scene.templates.secondWave[slot][index] = &world.addTemplate(std::move(t));
    }
  }
  scene.clear = [cypa](World& w, Slot /*slot*/, glm::vec3 at) { w.instantiate(*cypa, at); };
  scene.ring = &world.addTemplate(poplook::feverRing(game, Theme::Pop));
  scene.feverHalves = {rainbowHalf(kRimGrey), rainbowHalf(kRimGrey)};
  spawnLegacyRound(world, game, std::move(scene));
}

namespace {

// The digital round scales its halves to a small share of R; their sprites and colliders are
// drawn larger by this much, so that a half still looks and plays 0.45 R across.
constexpr float kDigitalLook = 0.45F / kDigitalRules.ballScale;

/// A second-generation digital half: a grey pixel rim, the slot-coloured core "circle" and the
/// white core "shiro" of the overlap.
Template digital2Half(float width) {
  Template t;
  t.def.sprite = SpriteLook{.shape = Shape::Frame,
                            .colour = kRimGrey,
                            .detail = 0.08F,
                            .order = 3,
                            .extent = kDigitalLook * 0.8F};
  t.def.collider = Collider2D{.radius = 0.5F * kDigitalLook};
  t.children.push_back(part("circle", std::nullopt, 1, pixelSwirl(width * 1.3F, 90)));
  Template shiro = part("shiro", SpriteLook{.shape = Shape::Square, .detail = 0.15F, .order = 5},
                        width * 0.62F, pixelSwirl(width * 1.5F, 120, kWhite));
  shiro.def.active = false;
  t.children.push_back(std::move(shiro));
  return t;
}

}  // namespace

void buildLegacyDigital2(World& world, GameState& game) {
  world.background = digitallook::kGround;
  spawnServices(world, game, Theme::Digital);
  spawnScore(world, digitallook::kQuietScore);
  // The catch sweep of the digital round plays its clear sound from "sound".
  world.spawn({.name = "sound"}, behaviours(std::make_unique<soundeffect>(
                                     std::vector<std::string>{"sounds/digital_clear.ogg"})));

  const float width = ballScaleFor(kDigitalRules, world) * kDigitalLook;
  LegacyScene scene{.theme = Theme::Digital, .music = Theme::Digital, .rules = &kDigitalRules};
  Template* digipa = &world.addTemplate(digitBurst("digipa", width));
  for (Slot slot : kSlots) {
    for (int half = 1; half <= 2; ++half) {
      const auto index = static_cast<std::size_t>(half - 1);
      Template t = digital2Half(width);
      t.def.name = names::halfTemplate(slot, half);
      t.def.tag = names::slotTag(slot);
      t.behaviours.push_back(make<digital2syoutotu>(slot, std::ref(game), digipa));
      scene.templates.halves[slot][index] = &world.addTemplate(t);
      t.def.name = names::secondWaveTemplate(slot, half);
      scene.templates.secondWave[slot][index] = &world.addTemplate(std::move(t));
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
                              .extent = kDigitalLook};
    t.def.collider = Collider2D{.radius = 0.5F * kDigitalLook};
    t.children.push_back(part("en", std::nullopt, 1, pixelSwirl(width * 1.2F, 60)));
    Template en2 =
        part("en2", SpriteLook{.shape = Shape::Frame, .detail = 0.2F, .order = 6}, width * 0.9F);
    en2.def.active = false;
    t.children.push_back(std::move(en2));
  }
  spawnLegacyRound(world, game, std::move(scene));
}

// --- piano_main ---------------------------------------------------------------------------

void buildPianoMain(World& world, GameState& game) {
  world.background = poplook::kPaper;
  spawnServices(world, game, Theme::Pop);
  spawnScore(world, poplook::kQuietInk);

  // Confetti of discs and squares for the fever run's contact clears.
  FragmentTemplates confetti{};
  for (std::size_t i = 0; i < confetti.size(); ++i) {
    Template t;
    t.def.name = "clashno" + std::to_string(i + 1);
    t.def.sprite =
        SpriteLook{.shape = i % 2 == 0 ? Shape::Disc : Shape::Square, .detail = 0.3F, .order = 2};
    confetti[i] = &world.addTemplate(std::move(t));
  }
  for (Slot slot : kSlots) {
    world.spawn({.name = names::clash(slot)}, behaviours(std::make_unique<ballclash>(
                                                  slot, game, confetti, "sounds/pop_burst.ogg")));
    Template ring;
    ring.def.name = "pianoring" + std::to_string(slot.number);
    ring.def.sprite = SpriteLook{.shape = Shape::Ring, .detail = 0.05F, .order = 2};
    ring.behaviours.push_back(make<pianohirogaru>(slot, std::ref(game)));
    Template* ringTemplate = &world.addTemplate(std::move(ring));
    world.spawn({.name = pianoClashName(slot)},
                behaviours(std::make_unique<pianoclash>(slot, game, ringTemplate)));
  }

  LegacyScene scene{.theme = Theme::Pop, .music = Theme::Pop, .rules = &kPopRules};
  for (Slot slot : kSlots) {
    for (int half = 1; half <= 2; ++half) {
      const auto index = static_cast<std::size_t>(half - 1);
      Template t;
      t.def.name = pianoTemplate(slot, half);
      t.def.tag = names::slotTag(slot);
      t.def.sprite = poplook::kHalf;
      t.def.collider = Collider2D{};
      const bool acts = half == 1;
      t.behaviours.push_back(make<pianosyoutotu>(slot, std::ref(game)));
      t.behaviours.push_back(make<circle>(slot, std::ref(game), acts));
      scene.templates.halves[slot][index] = &world.addTemplate(t);
      t.def.name = pianoSecondWave(slot, half);
      scene.templates.secondWave[slot][index] = &world.addTemplate(std::move(t));
    }
  }
  // A swept pair, and a fever-run pair that clears itself, leave the slot's ring where they
  // were.
  scene.clear = [&game](World& w, Slot slot, glm::vec3 at) {
    game.legacy.pianoSlots[slot].aTapPoint = at;
    w.behaviourOn<pianoclash>(pianoClashName(slot)).balleight();
  };
  scene.ring = &world.addTemplate(poplook::feverRing(game, Theme::Pop));
  scene.feverHalves = {rainbowHalf(kWhite), rainbowHalf(kWhite)};
  spawnLegacyRound(world, game, std::move(scene));
}

}  // namespace crosstap
