// Setting up an earlier round in its scene: the shared round with the scene's halves, clear,
// fever ring and music.

#include "scenes/legacy_round_scene.h"

#include <memory>
#include <utility>

#include "engine/world.h"
#include "fever/fever_pair.h"
#include "fever/fever_ring.h"
#include "fever/round_end.h"
#include "scenes/build_helpers.h"
#include "scenes/pop_look.h"
#include "shared/names.h"

namespace crosstap {

using namespace build;

// The scene comes by value, so the fever halves can be moved out of it. They are registered first
// because their addresses go into scene.templates, which the Round built further down receives.
void spawnLegacyRound(World& world, GameState& game, LegacyScene scene) {
  const Theme theme = scene.theme;
  for (int half = 1; half <= 2; ++half) {
    Template t = std::move(scene.feverHalves[static_cast<std::size_t>(half - 1)]);
    t.def.name = half == 1 ? names::kFeverHorizontal : names::kFeverVertical;
    t.def.tag = "feaver";
    // A half that brings its own collider keeps it; one without gets the default.
    t.def.collider = t.def.collider.value_or(Collider2D{});
    // Half 1, the horizontal one, carries the sweep and judges; half 2 gets the catch script with
    // judges false.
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
  world.spawn({.name = std::string(scenesOf(theme).roundEnd)},
              behaviours(std::make_unique<feaverafter>(endRules, game, ObjectId{})));
  world.spawn({.name = names::kController},
              behaviours(std::make_unique<Round>(
                  *scene.rules, game, scene.templates,
                  std::make_unique<LegacyRoundTheme>(theme, game, scene.clear))));
  // Follows scene.music, which may differ from the theme that picks the fever and round end.
  world.spawn({.name = "music"}, behaviours(std::make_unique<EarlierMusic>(scene.music)));
}

void addHalf(World& world, RoundTemplates& templates, Slot slot, int half, Template t) {
  // Halves count from 1, so half 2 lands at index 1; a 0 would wrap to a huge index.
  const auto index = static_cast<std::size_t>(half - 1);
  t.def.name = names::halfTemplate(slot, half);
  t.def.tag = names::slotTag(slot);
  // Passed as a copy, since t is still needed: the second wave differs only in name and takes the
  // moved original.
  templates.halves[slot][index] = &world.addTemplate(t);
  t.def.name = names::secondWaveTemplate(slot, half);
  templates.secondWave[slot][index] = &world.addTemplate(std::move(t));
}

// Sets no collider, so spawnLegacyRound gives this half the default one.
Template rainbowHalf(Colour rim) {
  Template t;
  t.def.sprite = poplook::feverHalf(rim);
  return t;
}

}  // namespace crosstap
