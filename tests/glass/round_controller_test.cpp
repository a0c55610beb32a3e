// The glass round controller as a player meets it: the catch sweeps the board and puts the ring
// at the press, the ring grows into the fever run, twenty pairs clear themselves and a pane of
// the background's colour shatters; the game over sweeps the board and offers the one continue
// of a run; the title returns show their interstitials by the game count.

#include <map>

#include "board.h"

namespace crosstap::testing {
namespace {

// Each swept pair has its halves three units apart, so none of them overlaps and could be cleared
// by a press. Any effect they leave must come from the catch itself.
TEST(GlassRound, CatchSweepsTheOtherPairsWithOneEffectAndOneSoundEach) {
  GlassBoard board;
  const std::pair<Slot, glm::vec2> live[] = {
      {Slot{2}, {-2, 3}}, {Slot{5}, {-2, 0}}, {Slot{7}, {-2, -3}}};
  for (const auto& [slot, at] : live) board.livePair(slot, at, {at.x + 3, at.y});
  board.feverPairAt(Slot{4}, {1.5F, 2});
  board.state().count = 6;
  board.run();
  // Drops the sounds of the set-up, so that the three counted below can only come from the press.
  board.audio.takeStarted();

  // Presses at the position of the horizontal fever half, which is the half of the pair built as
  // its judge. The other half lies 0.2 to the right, so the point is inside the overlap.
  board.press(*board.find("feaverball1(Clone)"));

  EXPECT_EQ(board.state().count, 7) << "the catch's own point, none for the swept pairs";
  EXPECT_EQ(board.state().feaver, FeverState::Intro);
  for (Slot slot : kSlots) EXPECT_FALSE(board.state().tamadraw[slot]) << slot.number;
  for (const auto& [slot, at] : live) {
    // One copy of the slot's effect, where the horizontal half was.
    const auto placed = board.copies("glasseffect" + std::to_string(slot.number));
    ASSERT_EQ(placed.size(), 1U) << slot.number;
    // Dropping the depth leaves the pair's first position to compare, such as (-2, 3) for slot 2.
    // An effect placed at the vertical half would show x = 1 instead.
    EXPECT_EQ(glm::vec2(placed[0]), at);
  }
  EXPECT_TRUE(board.copies("glasseffect4").empty()) << "the fever pair is caught, not swept";
  EXPECT_EQ(board.audio.takeStarted().size(), 3U);
  const auto ring = board.copies("clashfeaverball");
  ASSERT_EQ(ring.size(), 1U);
  // The press went from world to screen and back on its way to the ring, hence a tolerance where
  // the depth can be compared exactly.
  EXPECT_NEAR(ring[0].x, 1.5F, 1e-5F);
  EXPECT_NEAR(ring[0].y, 2, 1e-5F);
  EXPECT_EQ(ring[0].z, 2);
  EXPECT_EQ(board.halvesLeft(), 0);
  // Needs its own check, because halvesLeft() counts names that begin with "circle" and so passes
  // over the fever pair.
  EXPECT_EQ(board.find("feaverball1(Clone)"), nullptr);
  EXPECT_EQ(board.world.faults(), 0);
}

// The round is held still here, so the test plays its part by hand: it calls the controller, sets
// the clock and ends the fever. The second pass shows that nothing of the first ring's scale, fade
// or turn carries over.
TEST(GlassRound, RingGrowsIntoTheRunOnItsFortyThirdFrameAndEachFeverGrowsItAnew) {
  GlassBoard board;
  // The expected scales rest on this half width: the ring starts at 0.4 of it, 0.4 * 2.8125 =
  // 1.125, and gains 0.4 a frame.
  ASSERT_FLOAT_EQ(board.world.camera().screenBottomRight().x, 2.8125F);
  for (int fever = 0; fever < 2; ++fever) {
    board.game.feverPair(Theme::Glass).aTapPoint = {-1, 1, 0};
    board.controller().feaverclash();
    board.controller().feaverclick();
    EXPECT_TRUE(board.audio.takeStarted().empty()) << "no pair to sweep, no sound";
    Object* ring = board.find("clashfeaverball(Clone)");
    ASSERT_NE(ring, nullptr);

    board.run();
    EXPECT_NEAR(ring->transform.scale.x, 1.125F + 0.4F, 1e-5F) << "fever " << fever;
    EXPECT_NEAR(ring->mesh->material.colour.a, 0.9F, 1e-5F) << "fever " << fever;
    // Brings the ring to its 42nd frame, the last one of the intro, with 42 turns of 5 degrees
    // behind it.
    board.run(41);
    EXPECT_EQ(board.state().feaver, FeverState::Intro);
    EXPECT_NEAR(ring->mesh->material.colour.a, 0, 1e-5F) << "a short flash";
    EXPECT_FLOAT_EQ(ring->transform.euler.z, 42 * 5.0F);
    // Set just before the frame that starts the run, and different for each fever, so a start time
    // left over from the first pass would fail the second.
    board.state().mTime = 5000.0 + fever;
    board.run();
    EXPECT_EQ(board.state().feaver, FeverState::Run);
    EXPECT_EQ(board.state().feaverstarttime, 5000.0 + fever);
    for (float scale :
         {ring->transform.scale.x, ring->transform.scale.y, ring->transform.scale.z}) {
      // 43 frames of growth: 1.125 + 43 * 0.4 = 18.325.
      EXPECT_NEAR(scale, 18.325F, 1e-3F);
    }
    EXPECT_EQ(ring->transform.position.z, 1) << "behind the run";
    board.run(5);
    EXPECT_NEAR(ring->transform.scale.x, 18.325F, 1e-3F) << "it stays as it has grown";

    // The run's end, as the round brings it.
    board.controller().endfeaver();
    board.state().feaver = FeverState::Normal;
    board.run();
    EXPECT_EQ(board.find("clashfeaverball(Clone)"), nullptr);
    // Empties the record of sounds, since the next pass begins by expecting none.
    board.audio.takeStarted();
  }
  EXPECT_EQ(board.world.faults(), 0);
}

// Here the round runs its own schedules, so the whole fever is played from one press. The 21
// points are one for the catch and one for each of the twenty pairs.
TEST(GlassRound, FeverRunIsWorthTwentyOneAndEndsWithAPaneOfTheBackgroundsColour) {
  GlassBoard board({.playsRound = true});
  board.game.glassBackdrop.run = {0.2F, 0.4F, 0.6F, 0.5F};
  board.feverPairAt(Slot{3}, {0, 3.5F});
  board.run();
  ASSERT_TRUE(board.state().tamadraw[Slot{1}]) << "the round's first pair";
  board.press(*board.find("feaverball1(Clone)"));
  ASSERT_EQ(board.state().feaver, FeverState::Intro);
  EXPECT_EQ(board.copies("glasseffect1").size(), 1U) << "the first pair swept";

  // The limit of 600 frames is ten seconds of play; a fever that does not end then fails the
  // assertion below instead of hanging the test.
  int frames = 0;
  while (board.state().feaver != FeverState::Normal && frames++ < 60 * 10) board.run();
  ASSERT_EQ(board.state().feaver, FeverState::Normal);
  EXPECT_EQ(board.state().count, 21);
  EXPECT_EQ(board.halvesLeft(), 0);
  // Effects 1 to 10 belong to the slots and 11 to 20 to the second wave. The board's effect
  // templates have no behaviour, so their copies stay and add up: glasseffect1 has one from the
  // sweep at the catch and one from the run.
  for (int k = 1; k <= 20; ++k) {
    const auto placed = board.copies("glasseffect" + std::to_string(k));
    EXPECT_EQ(placed.size(), k == 1 ? 2U : 1U) << "glasseffect" << k;
  }
  EXPECT_EQ(board.find("clashfeaverball(Clone)"), nullptr);

  // The pane shatters behind the play in the run's background colour, a little more opaque.
  int pieces = 0;
  // The pane's template has a cube for its mesh, unlike the board's other shapes, whose meshes are
  // empty, so there is something to break into pieces.
  board.world.forEach([&](const Object& o) {
    if (o.name != "warerusource(Clone) piece") return;
    ++pieces;
    const Colour colour = o.mesh->material.colour;
    EXPECT_FLOAT_EQ(colour.r, 0.2F);
    EXPECT_FLOAT_EQ(colour.b, 0.6F);
    EXPECT_FLOAT_EQ(colour.a, 0.5F + 20.0F / 255.0F);
  });
  EXPECT_GT(pieces, 1);
  EXPECT_EQ(board.world.faults(), 0);
}

TEST(GlassRound, GameOverSweepsTheBoardThenOffersTheOneContinueOfARun) {
  GlassBoard board;
  board.livePair(Slot{3}, {-2, 2}, {1, 2});
  board.livePair(Slot{6}, {-2, -2}, {1, -2});
  board.feverPairAt(Slot{8}, {0, 0});
  board.state().count = 12;
  board.run();
  board.audio.takeStarted();

  // Called between frames, so the count, the slots, the sounds and the effects are checked before
  // a frame runs. The halves are looked for only after the next one.
  board.controller().gameover();
  EXPECT_EQ(board.state().count, 0);
  for (Slot slot : kSlots) EXPECT_FALSE(board.state().tamadraw[slot]) << slot.number;
  EXPECT_EQ(board.audio.takeStarted().size(), 3U) << "one sound a pair, the fever pair's too";
  EXPECT_EQ(board.copies("glasseffect3"), (std::vector<glm::vec3>{{-2, 2, 2}}));
  EXPECT_EQ(board.copies("glasseffect6"), (std::vector<glm::vec3>{{-2, -2, 2}}));
  EXPECT_TRUE(board.copies("glasseffect8").empty()) << "the fever pair leaves no effect";
  board.run();
  EXPECT_EQ(board.halvesLeft(), 0);
  EXPECT_EQ(board.find("feaverball1(Clone)"), nullptr);
  EXPECT_EQ(board.find("feaverball2(Clone)"), nullptr);

  // With the single frame above this makes 29, one short of the half second; the next frame is the
  // 30th.
  board.run(28);
  EXPECT_FALSE(board.world.at(board.offer).active);
  board.run();
  EXPECT_TRUE(board.world.at(board.offer).active) << "half a second after the game over";
  EXPECT_TRUE(ray::ContinueOnGlass(board.game));

  // The continue button goes to the countdown without a video; the flag stays up.
  board.controller().ContinueToMain();
  EXPECT_FALSE(board.world.at(board.offer).active);
  EXPECT_TRUE(board.world.at(board.countdown).active);
  EXPECT_TRUE(ray::ContinueOnGlass(board.game));

  // The continued game's game over goes to the title, with no second offer.
  board.world.setActive(board.countdown, false);
  // A value other than zero, so that the reset on the way to the title can be seen.
  board.state().pluscount = 9;
  board.controller().gameover();
  board.run(30);
  EXPECT_FALSE(board.world.at(board.offer).active);
  EXPECT_EQ(board.world.takeSceneRequest(), "Start_glass");
  EXPECT_FALSE(ray::ContinueOnGlass(board.game));
  EXPECT_EQ(board.state().pluscount, 0);
  EXPECT_EQ(board.world.faults(), 0);
}

// No press is made, so sooner or later a pair is missed. The round switches its controller object
// off at that point, which is what ends the loop.
TEST(GlassRound, AMissEndsTheRoundThroughTheRoundController) {
  GlassBoard board({.playsRound = true, .playcount = 4});
  board.state().count = 3;
  Object& controller = board.world.byName(names::kController);
  // Where each live pair's horizontal half was before each frame; the miss sweeps those pairs,
  // and any the same frame made.
  std::map<int, glm::vec3> before;
  // The positions are taken afresh before each frame, so after the loop they are those from just
  // before the miss. The limit is 30 seconds of play.
  for (int frame = 0; controller.active && frame < 60 * 30; ++frame) {
    before.clear();
    for (Slot slot : kSlots) {
      // Skips empty slots and the slot of a fever pair, which leaves no effect when swept.
      if (!board.state().tamadraw[slot] || board.state().feaverappear[slot] == 1) continue;
      before[slot.number] = board.world.get(board.round->half(slot, 0))->transform.position;
    }
    board.run();
  }
  ASSERT_FALSE(controller.active) << "no miss";
  // The score is stored although the count is back at 0 below, so it has to be saved before the
  // sweep clears the count.
  EXPECT_EQ(board.prefs.getInt("Score"), 3);
  EXPECT_EQ(board.prefs.getInt("playcount"), 5);
  EXPECT_FLOAT_EQ(board.prefs.getFloat("ContinueSpeed"), board.round->speed() - 0.2F);
  EXPECT_TRUE(ray::pointgetglass(board.game));
  EXPECT_EQ(board.state().count, 0);
  for (Slot slot : kSlots) EXPECT_FALSE(board.state().tamadraw[slot]) << slot.number;
  // Without this the loop below could pass by having no pair to look at.
  ASSERT_FALSE(before.empty());
  for (const auto& [slot, at] : before) {
    const auto placed = board.copies("glasseffect" + std::to_string(slot));
    ASSERT_EQ(placed.size(), 1U) << "slot " << slot;
    // The half may still move along x within the frame of the miss, so x has a margin; its y does
    // not change and is compared exactly.
    EXPECT_NEAR(std::abs(placed[0].x - at.x), 0, 0.2F) << "at its horizontal half, slot " << slot;
    EXPECT_EQ(placed[0].y, at.y) << slot;
  }
  board.run(30);
  EXPECT_TRUE(board.world.at(board.offer).active);
  EXPECT_EQ(board.world.faults(), 0);
}

TEST(GlassRound, TitleReturnsShowInterstitialsByTheGameCountAndOnlyTheSkipHidesTheOffer) {
  struct Case {
    int playcou;
    const char* language;
    bool toHyousi;      // the title return: every fourth game in Japanese, every third otherwise
    bool skipToHyousi;  // the offer's skip button: every third game in every language
  };
  // Game 8 tells the fourth-game rule from the third-game one, game 9 does the reverse, and 12
  // satisfies both. Zero divides evenly by either, yet shows nothing.
  const Case cases[] = {
      {0, "ja", false, false}, {0, "en", false, false}, {8, "ja", true, false},
      {8, "en", false, false}, {9, "ja", false, true},  {9, "en", true, true},
      {12, "ja", true, true},  {12, "en", true, true},
  };
  for (const Case& c : cases) {
    for (const bool skip : {false, true}) {
      // A new board for each way out, so neither the count of interstitials nor the scene request
      // carries over.
      GlassBoard board({.language = c.language, .playcount = c.playcou});
      ray::ContinueOnGlass(board.game) = true;
      board.state().pluscount = 4;
      board.world.setActive(board.offer, true);
      if (skip) {
        board.controller().SkipToHyousi();
      } else {
        board.controller().ToHyousi();
      }
      const bool expected = skip ? c.skipToHyousi : c.toHyousi;
      const std::string label =
          std::to_string(c.playcou) + " " + c.language + (skip ? " skip" : "");
      EXPECT_EQ(board.ads.shown, expected ? 1 : 0) << label;
      EXPECT_EQ(board.world.takeSceneRequest(), "Start_glass") << label;
      EXPECT_FALSE(ray::ContinueOnGlass(board.game)) << label;
      EXPECT_EQ(board.state().pluscount, 0) << label;
      // The offer was opened above in both cases: the skip closes it, while the plain title return
      // leaves it open.
      EXPECT_EQ(board.world.at(board.offer).active, !skip) << label;
    }
  }
}

TEST(GlassRound, TheVideoAndTheOffersTimeOutReachTheGlassTitleReturn) {
  GlassBoard board;
  ray::ContinueOnGlass(board.game) = true;
  // Given only the world, not the controller, so the cleared flag shows that the call found its
  // way to the glass controller.
  returnToTitle(board.world);
  EXPECT_EQ(board.world.takeSceneRequest(), "Start_glass");
  EXPECT_FALSE(ray::ContinueOnGlass(board.game));
}

}  // namespace
}  // namespace crosstap::testing
