// The glass ball script and the glass fever pair as a player meets them: a press in the overlap
// clears the pair once, with one effect at the press, one sound and one point; presses outside
// the overlap or during the fever clear nothing; gems glow in their slot's colour and go dark
// while they overlap.

#include "board.h"

namespace crosstap::testing {
namespace {

constexpr Slot kSlot{3};

Colour emission(const Object& half) { return half.mesh->material.get("_EmissionColor"); }

TEST(GlassBallScript, PressInTheOverlapClearsThePairOnceThoughBothHalvesJudgeIt) {
  GlassBoard board;
  board.livePair(kSlot, {0, 0}, {0.4F, 0});
  board.state().count = 4;
  board.run();
  Object* horizontal = board.find(names::halfClone(kSlot, 1));
  Object* vertical = board.find(names::halfClone(kSlot, 2));
  ASSERT_TRUE(horizontal->find<glasssyoutotu>()->touching());
  ASSERT_TRUE(vertical->find<glasssyoutotu>()->touching());

  board.press(glm::vec2{0.3F, 0.1F});  // over both halves; the vertical one is nearer

  EXPECT_EQ(board.state().count, 5);
  EXPECT_EQ(board.state().scoreup, ScorePulse::Growing);
  EXPECT_FALSE(board.state().tamadraw[kSlot]);
  EXPECT_EQ(board.audio.takeStarted().size(), 1U);
  const auto placed = board.copies("glasseffect3");
  ASSERT_EQ(placed.size(), 1U);
  EXPECT_EQ(placed[0], board.game.ballSlot(Theme::Glass, kSlot).aTapPoint) << "at the press";
  EXPECT_NEAR(placed[0].x, 0.3F, 1e-4F);
  EXPECT_NEAR(placed[0].y, 0.1F, 1e-4F);
  EXPECT_EQ(board.halvesLeft(), 0);
  EXPECT_EQ(board.world.faults(), 0);
}

TEST(GlassBallScript, PressesThatClearNothing) {
  struct Case {
    const char* what;
    bool overlap;
    FeverState feaver;
    glm::vec2 press;
    bool storesPressPoint;
  };
  const Case cases[] = {
      {"halves apart", false, FeverState::Normal, {0, 0}, true},
      {"empty space beside the overlap", true, FeverState::Normal, {0, 2}, true},
      {"fever intro", true, FeverState::Intro, {0, 0}, false},
      {"fever run", true, FeverState::Run, {0, 0}, false},
  };
  for (const Case& c : cases) {
    GlassBoard board;
    board.livePair(kSlot, {0, 0}, {c.overlap ? 0.4F : 2.0F, 0});
    board.state().count = 4;
    board.run();
    board.state().feaver = c.feaver;
    board.game.ballSlot(Theme::Glass, kSlot).aTapPoint = {9, 9, 9};
    board.press(c.press);
    EXPECT_EQ(board.state().count, 4) << c.what;
    EXPECT_TRUE(board.state().tamadraw[kSlot]) << c.what;
    EXPECT_NE(board.find(names::halfClone(kSlot, 1)), nullptr) << c.what;
    EXPECT_TRUE(board.copies("glasseffect3").empty()) << c.what;
    EXPECT_TRUE(board.audio.takeStarted().empty()) << c.what;
    const glm::vec3 stored = board.game.ballSlot(Theme::Glass, kSlot).aTapPoint;
    EXPECT_EQ(stored.x == 9, !c.storesPressPoint) << c.what;
  }
}

TEST(GlassBallScript, GemsGlowInTheirSlotsColourAndGoDarkInTheOverlap) {
  GlassBoard board;
  board.livePair(kSlot, {0, 0}, {2, 0});
  board.run();
  Object& horizontal = *board.find(names::halfClone(kSlot, 1));
  Object& vertical = *board.find(names::halfClone(kSlot, 2));
  const Colour drawn = board.game.ballSlot(Theme::Glass, kSlot).colour;
  EXPECT_EQ(emission(horizontal), drawn) << "both glow in the colour drawn last";
  EXPECT_EQ(emission(vertical), drawn);

  vertical.transform.position.x = 0.4F;
  board.run();
  EXPECT_EQ(emission(horizontal), kBlack);
  EXPECT_EQ(emission(vertical), kBlack);

  // A newer half of the slot redraws the colour; the older ones take it when they part.
  board.world.instantiate(*board.halves[kSlot][0], {3, 3, 2});
  const Colour redrawn = board.game.ballSlot(Theme::Glass, kSlot).colour;
  ASSERT_NE(redrawn, drawn);
  vertical.transform.position.x = 2;
  board.run();
  EXPECT_EQ(emission(horizontal), redrawn);
  EXPECT_FALSE(horizontal.find<glasssyoutotu>()->touching());

  // An overlap that begins in the fever is not marked; its end still restores the glow.
  board.state().feaver = FeverState::Run;
  vertical.transform.position.x = 0.4F;
  board.run();
  EXPECT_EQ(emission(horizontal), redrawn);
  EXPECT_FALSE(horizontal.find<glasssyoutotu>()->touching());
}

TEST(GlassBallScript, TrailDotsOnlyWhereTheSlotLeavesThemAndOnlyWhenAskedFor) {
  for (const int number : {5, 6}) {
    GlassBoard board;
    const Slot slot{number};
    Template* dot = board.plain("circlesmall");
    Object& half = board.world.spawn({.name = "half", .transform = {{1, 1, 2}}});
    auto& script = board.world.add<glasssyoutotu>(half, slot, board.game, nullptr, dot);
    board.run(12);
    EXPECT_TRUE(board.copies("circlesmall").empty()) << "slot " << number;
    script.loop();
    board.run(20);  // a third of a second
    const auto dots = board.copies("circlesmall");
    EXPECT_EQ(dots.size(), glasssyoutotu::leavesTrail(slot) ? 3U : 0U) << "slot " << number;
    for (const glm::vec3& at : dots) {
      EXPECT_LE(std::abs(at.x - 1), 0.2F);
      EXPECT_LE(std::abs(at.y - 1), 0.5F);
      EXPECT_EQ(at.z, 2);
    }
  }
}

TEST(GlassFeverPair, GoesDarkInTheOverlapAndPaleGreyAfter) {
  GlassBoard board;
  board.feverPairAt(Slot{6}, {0, 0});
  board.run();
  Object& horizontal = *board.find("feaverball1(Clone)");
  EXPECT_EQ(emission(horizontal), kBlack);
  board.find("feaverball2(Clone)")->transform.position.x = 3;
  board.run();
  EXPECT_EQ(emission(horizontal), (Colour{0.9F, 0.9F, 0.9F, 1}));
  horizontal.find<feaversyoutotu>()->colorchange();
  EXPECT_EQ(emission(horizontal), (Colour{0.5F, 0.5F, 0.5F, 1}));
}

}  // namespace
}  // namespace crosstap::testing
