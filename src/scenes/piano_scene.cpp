// "piano_main": the pop round with piano halves, whose clears and sweeps leave the slot's ring.

#include <string>
#include <utility>

#include "engine/world.h"
#include "legacy/piano_ball.h"
#include "legacy/piano_rings.h"
#include "pop/contact_clear.h"
#include "pop/hit_burst.h"
#include "round/rules.h"
#include "scenes/build_helpers.h"
#include "scenes/legacy_round_scene.h"
#include "scenes/legacy_scenes.h"
#include "scenes/pop_look.h"
#include "scenes/services.h"
#include "shared/names.h"

namespace crosstap {

using namespace build;

namespace {

/// The second-wave template names of the piano's fever run: "piano21" ... "piano40".
std::string pianoSecondWave(Slot slot, int half) {
  // A slot takes two consecutive numbers, one for each half: slot 1 gives 2 * 1 + 18 + 1 = 21 and
  // then 22, and slot 10 gives 39 and 40.
  return "piano" + std::to_string(2 * slot.number + 18 + half);
}

}  // namespace

void buildPianoMain(World& world, GameState& game) {
  world.background = poplook::kPaper;
  spawnServices(world, game, Theme::Pop);
  spawnScore(world, poplook::kQuietInk);

  // Confetti of discs and squares for the fever run's contact clears.
  FragmentTemplates confetti{};
  // The index picks the shape by parity, so "clashno1" is a disc and "clashno2" a square. The
  // handles go into the array by value, and every slot's contact clear below draws on this one
  // set.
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
    // The ring has to be registered before its `pianoclash` is spawned, because that script is
    // given the template's address. The pointer refers to the world's copy, not to the local
    // `ring`, which ends with this pass of the loop.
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
      // True for half 1 alone, so the two halves of a pair carry the same `circle` script in
      // different roles.
      const bool acts = half == 1;
      t.behaviours.push_back(make<pianosyoutotu>(slot, std::ref(game)));
      t.behaviours.push_back(make<circle>(slot, std::ref(game), acts));
      // Copied in rather than moved, because the same template is renamed and registered again as
      // the second wave. Both waves therefore share tag, sprite, collider and scripts, and differ
      // in name alone.
      scene.templates.halves[slot][index] = &world.addTemplate(t);
      t.def.name = pianoSecondWave(slot, half);
      scene.templates.secondWave[slot][index] = &world.addTemplate(std::move(t));
    }
  }
  // A swept pair, and a fever-run pair that clears itself, leave the slot's ring where they
  // were.
  scene.clear = [&game](World& w, Slot slot, glm::vec3 at) {
    // `balleight` takes no position, so the point travels through the slot's shared state and is
    // written before the call. The lookup goes by name, so it relies on the `pianoClashName`
    // objects spawned above.
    game.legacy.pianoSlots[slot].aTapPoint = at;
    w.behaviourOn<pianoclash>(pianoClashName(slot)).balleight();
  };
  scene.ring = &world.addTemplate(poplook::feverRing(game, Theme::Pop));
  scene.feverHalves = {rainbowHalf(kWhite), rainbowHalf(kWhite)};
  // The scene is moved away here, so its templates, clear callback, ring and fever halves must all
  // be filled in before this call.
  spawnLegacyRound(world, game, std::move(scene));
}

}  // namespace crosstap
