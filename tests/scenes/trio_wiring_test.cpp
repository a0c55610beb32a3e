// The three-theme wiring of halves to slots: names, tags and scripts, and which clear effect the
// sweeps and the fever run use.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fever/fever_pair.h"
#include "scenes/trio_wiring.h"
#include "shared/names.h"
#include "support/bare_world.h"

namespace crosstap::testing {
namespace {

Template named(std::string name) {
  Template t;
  t.def.name = std::move(name);
  return t;
}

/// The one behaviour a half's template makes, when it is a T.
template <typename T>
bool scriptIs(const Template& t) {
  // The size check comes first because front() on an empty list is undefined. The factory is then
  // really run, and the behaviour it makes lives only until the end of this expression. A class
  // derived from T passes too.
  return t.behaviours.size() == 1 && dynamic_cast<T*>(t.behaviours.front()().get()) != nullptr;
}

TEST(TrioWiring, EveryHalfIsNamedTaggedAndScriptedAndTheSweepsUseTheFirstClear) {
  BareWorld bare;
  GameState game;
  TrioPieces pieces;
  // The half and feverHalf callbacks return blank templates, so the names, tags and scripts
  // checked below can only come from the wiring itself.
  addTrioHalves(bare.world, game,
                {.theme = Theme::Digital,
                 .script = &digital3syoutotu,
                 .clears =
                     [](Slot slot) {
                       // Both clears carry the slot number but differ in prefix: slot 2 gives
                       // "numbers2" and "pixels2", so a swapped order or a wrong slot shows in the
                       // name.
                       const std::string n = std::to_string(slot.number);
                       return std::vector{named("numbers" + n), named("pixels" + n)};
                     },
                 .half = [](Slot) { return Template{}; },
                 .feverHalf = [] { return Template{}; }},
                pieces);

  for (Slot slot : kSlots) {
    SCOPED_TRACE(slot.number);
    ASSERT_NE(pieces.neonpa[slot], nullptr);
    EXPECT_EQ(pieces.neonpa[slot]->def.name, "numbers" + std::to_string(slot.number));
    for (int half = 1; half <= 2; ++half) {
      // Halves count from 1 and the arrays from 0, so half 2 sits at index 1.
      const auto index = static_cast<std::size_t>(half - 1);
      const Template* first = pieces.round.halves[slot][index];
      const Template* second = pieces.round.secondWave[slot][index];
      ASSERT_TRUE(first != nullptr && second != nullptr);
      EXPECT_EQ(first->def.name, names::halfTemplate(slot, half));
      EXPECT_EQ(second->def.name, names::secondWaveTemplate(slot, half));
      for (const Template* t : {first, second}) {
        EXPECT_EQ(t->def.tag, names::slotTag(slot));
        EXPECT_TRUE(scriptIs<syoutotu>(*t));
      }
    }
  }
  // Listed in the order of feverPair: horizontal at 0, vertical at 1.
  const std::string feverNames[] = {names::kFeverHorizontal, names::kFeverVertical};
  for (std::size_t k = 0; k < 2; ++k) {
    const Template* t = pieces.round.feverPair[k];
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->def.name, feverNames[k]);
    EXPECT_EQ(t->def.tag, "feaver");
    EXPECT_TRUE(scriptIs<feaversyoutotu>(*t));
  }
}

}  // namespace
}  // namespace crosstap::testing
