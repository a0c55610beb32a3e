// "legacy_cyber": the earlier cyber halves on a pop round, with their sparks and line bursts.

#include <string>
#include <utility>

#include "engine/world.h"
#include "front/decorations.h"
#include "legacy/cyber_ball.h"
#include "legacy/line_bursts.h"
#include "round/rules.h"
#include "scenes/build_helpers.h"
#include "scenes/cyber_look.h"
#include "scenes/legacy_round_scene.h"
#include "scenes/legacy_scenes.h"
#include "scenes/pop_look.h"
#include "scenes/services.h"
#include "shared/names.h"
#include "trioballs/spinner.h"

namespace crosstap {

using namespace build;
using namespace cyberlook;

namespace {

/// A spray of hot streaks and a white flash, gone after a second.
Template cyberSparks(std::string name) {
  Template t;
  t.def.name = std::move(name);
  // With `rate` at 0 and no looping, the 24 streaks of the burst are the whole spray. At speed 7
  // for 0.4 seconds, a streak gets about 2.8 units out before it has faded.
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
  // A single still particle, at a higher order than the streaks. It lives 0.18 seconds against
  // their 0.4, so the streaks outlast it.
  t.children.push_back(part("flash", std::nullopt, 1,
                            particles({.startColor = kCyan,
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
  t.def.sprite = kHalfRim;
  t.def.collider = Collider2D{};
  // The three parts nest by size, at 0.9, 0.6 and 0.42 of `width`. They are given no colour here,
  // since the tint comes from the half's script.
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

// Builds from the bottom up: line templates, then the burst objects that copy them, then the clear
// effects that call those bursts by name, and last the halves that hold the effects. The round is
// spawned once `scene` is complete.
void buildLegacyCyber(World& world, GameState& game) {
  world.background = kGround;
  spawnServices(world, game, Theme::Cyber);
  spawnGrid(world);
  spawnScore(world, kScore);

  // The lines that every line burst copies; each stretches out and removes itself.
  cyberclash::Lines lines{};
  // Filled before the burst objects below are made, as they are handed these pointers. Names count
  // from 1 and the array from 0, so `lines[0]` is "clashno1".
  for (int i = 0; i < cyberclash::kMaxLines; ++i) {
    Template line;
    line.def.name = "clashno" + std::to_string(i + 1);
    line.def.sprite = SpriteLook{.shape = Shape::Square, .order = 2};
    // `std::ref` keeps the script on the one shared game state instead of a copy of it.
    line.behaviours.push_back(make<cybereffect>(std::ref(game)));
    lines[static_cast<std::size_t>(i)] = &world.addTemplate(std::move(line));
  }
  for (Slot slot : kSlots) {
    // The object's name is the key by which the clear effect finds it, so the two spellings must
    // stay the same. Odd slots play "cyber_clear.ogg" and even ones "cyber_clear2.ogg".
    world.spawn({.name = "cyberclash" + std::to_string(slot.number)},
                behaviours(std::make_unique<cyberclash>(
                    slot, game, lines,
                    "sounds/cyber_clear" + std::string(slot.number % 2 == 0 ? "2.ogg" : ".ogg"))));
  }
  Template* sparks = &world.addTemplate(cyberSparks("spark"));

  const float width = ballScaleFor(kPopRules, world);
  // The pop theme and rules run the round, while the music is cyber. `width` above is taken from
  // the same rules, so change both together.
  LegacyScene scene{.theme = Theme::Pop, .music = Theme::Cyber, .rules = &kPopRules};
  for (Slot slot : kSlots) {
    // The clear effect sets off the slot's line burst where the press was.
    Template cypa = cyberSparks("cypa" + std::to_string(slot.number));
    // The slot is captured by value because the cue runs long after this loop has ended. A copy of
    // "cypa3" looks up "cyberclash3" and calls its `balleight`.
    cypa.behaviours.push_back([slot] {
      return std::make_unique<StartCue>([slot](World& w, Object& /*self*/) {
        w.behaviourOn<cyberclash>("cyberclash" + std::to_string(slot.number)).balleight();
      });
    });
    // One effect for each slot, shared by both of its halves.
    Template* effect = &world.addTemplate(std::move(cypa));
    for (int half = 1; half <= 2; ++half) {
      Template t = cyberHalf(width);
      t.behaviours.push_back(make<cybersyoutotu>(slot, std::ref(game), effect));
      addHalf(world, scene.templates, slot, half, std::move(t));
    }
  }
  // This clear shows the same sparks whatever the slot, and carries no cue for a line burst as the
  // "cypa" effects do.
  scene.clear = [sparks](World& w, Slot /*slot*/, glm::vec3 at) { w.instantiate(*sparks, at); };
  scene.ring = &world.addTemplate(poplook::feverRing(game, Theme::Pop));
  scene.feverHalves = {rainbowHalf(kWhite), rainbowHalf(kWhite)};
  spawnLegacyRound(world, game, std::move(scene));
}

}  // namespace crosstap
