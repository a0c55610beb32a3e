// The pop ball script as a scene sets it up: a half starts in its slot's colour and leaves a
// trail only where its slot's burst object is there to be found, but in slots 7 and 8, which
// start without looking for it.

#include <string>

#include <gtest/gtest.h>

#include "pop/ball_script.h"
#include "shared/names.h"
#include "support/bare_world.h"
#include "support/play.h"

namespace crosstap::testing {
namespace {

TEST(PopBallScript, AHalfStartsOnlyWhereItsBurstObjectIsFoundButInSlotsSevenAndEight) {
  constexpr Colour kTemplateGrey{0.5F, 0.5F, 0.5F, 1};
  struct Case {
    Slot slot;
    bool burstObject;
  };
  std::vector<Case> cases{{Slot{3}, true}};
  for (Slot slot : kSlots) cases.push_back({slot, false});
  for (const Case& c : cases) {
    const std::string what = "slot " + std::to_string(c.slot.number) +
                             (c.burstObject ? " with its burst object" : " without");
    BareWorld bare;
    GameState game;
    if (c.burstObject) bare.world.spawn({.name = names::clash(c.slot)});
    Template dot;
    dot.def.name = "dot";
    Template* trail = &bare.world.addTemplate(std::move(dot));
    Template half;
    half.def.name = names::halfTemplate(c.slot, 1);
    half.def.tag = names::slotTag(c.slot);
    half.def.sprite = SpriteLook{.colour = kTemplateGrey};
    half.def.collider = Collider2D{};
    const Slot slot = c.slot;
    half.behaviours.push_back(
        [slot, &game, trail] { return std::make_unique<circlesyoutotu>(slot, game, trail, true); });
    const ObjectId made = bare.world.instantiate(bare.world.addTemplate(std::move(half)), {}).id();
    bare.run(20);

    const bool starts = c.burstObject || c.slot.number == 7 || c.slot.number == 8;
    const Colour shown = bare.world.at(made).sprite->colour;
    EXPECT_EQ(shown == game.ballSlot(Theme::Pop, c.slot).colour, starts) << what;
    EXPECT_EQ(shown == kTemplateGrey, !starts) << what;
    int dots = 0;
    bare.world.forEach([&](const Object& o) { dots += o.name == "dot(Clone)" ? 1 : 0; });
    EXPECT_EQ(dots, starts ? 2 : 0) << what;
    EXPECT_EQ(bare.world.faults(), starts ? 0 : 1) << what;
  }
}

// The trail dots are named like halves at first sight and belong to no pair: the count of halves
// left behind passes over them.
TEST(PopBallScript, TrailDotsAreNoStrayHalves) {
  Play play("Main_pop");
  play.step(90);
  int dots = 0;
  play.world().forEach([&](const Object& o) { dots += o.name == "circlesmall(Clone)" ? 1 : 0; });
  ASSERT_GT(dots, 0);
  EXPECT_EQ(play.strayHalves(), 0);
}

}  // namespace
}  // namespace crosstap::testing
