// The round's templates of a cyber, digital or neon scene, from the theme's art: names, tags
// and scripts are given here, alike for the three.

#include "scenes/trio_wiring.h"

#include <memory>
#include <utility>

#include "engine/world.h"
#include "fever/fever_pair.h"
#include "shared/names.h"

namespace crosstap {

void addTrioHalves(World& world, GameState& game, const TrioHalves& art, TrioPieces& pieces) {
  for (Slot slot : kSlots) {
    std::vector<Template*> effects;
    for (Template& effect : art.clears(slot)) {
      effects.push_back(&world.addTemplate(std::move(effect)));
    }
    pieces.neonpa[slot] = effects.front();
    for (int half = 1; half <= 2; ++half) {
      const auto index = static_cast<std::size_t>(half - 1);
      // Both halves carry the script; a press clears the pair once whichever half it lands on.
      Template t = art.half(slot);
      t.def.name = names::halfTemplate(slot, half);
      t.def.tag = names::slotTag(slot);
      t.behaviours.push_back([script = art.script, slot, &game, effects] {
        return std::make_unique<syoutotu>(*script, slot, game, effects);
      });
      pieces.round.halves[slot][index] = &world.addTemplate(t);
      // The fever run's second wave looks and behaves like the first.
      t.def.name = names::secondWaveTemplate(slot, half);
      pieces.round.secondWave[slot][index] = &world.addTemplate(std::move(t));
    }
  }
  for (int half = 1; half <= 2; ++half) {
    const bool judges = half == 1;
    Template t = art.feverHalf();
    t.def.name = judges ? names::kFeverHorizontal : names::kFeverVertical;
    t.def.tag = "feaver";
    t.behaviours.push_back([theme = art.theme, &game, judges] {
      return std::make_unique<feaversyoutotu>(theme, game, judges);
    });
    pieces.round.feverPair[static_cast<std::size_t>(half - 1)] = &world.addTemplate(std::move(t));
  }
}

}  // namespace crosstap
