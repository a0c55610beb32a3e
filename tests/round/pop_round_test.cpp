// A pop round as a player meets it: pairs on schedule, taps in the overlap, the miss, the
// stored keys, and the faults of the round that must never come back.

#include "pop/hit_burst.h"
#include "round/score.h"
#include "support/play.h"

namespace crosstap::testing {
namespace {

TEST(PopRound, FixedScheduleRunsOnOffsetsFromTheStart) {
  Play play;
  play.step();
  const Round& round = play.round();
  const std::pair<int, double> offsets[] = {{1, 1000},   {2, 1990},  {3, 2970},   {4, 3940},
                                            {5, 4900},   {10, 9550}, {20, 18100}, {30, 25650},
                                            {31, 26350}, {32, 27050}};
  for (const auto& [entry, offset] : offsets) {
    EXPECT_DOUBLE_EQ(round.fixedTime(entry) - round.starttime(), offset) << "entry " << entry;
  }
  EXPECT_DOUBLE_EQ(round.a33() - round.starttime(), 27750);
}

TEST(PopRound, FirstPairKeepsTheStartingSpeedAndTheNextIsFaster) {
  Play play;
  play.step();
  EXPECT_FLOAT_EQ(play.round().speed(), 3.2F);
  EXPECT_TRUE(play.pop().tamadraw[Slot{1}]);
  play.runUntil([&] { return play.pop().tamadraw[Slot{2}]; });
  EXPECT_FLOAT_EQ(play.round().speed(), 3.25F);
}

TEST(PopRound, TapInTheOverlapScoresOncePerPair) {
  Play play;
  ASSERT_TRUE(play.runUntil([&] { return play.overlapping(Slot{1}); }));
  // Both halves carry the ball script and turn black in the overlap.
  play.step();
  ASSERT_EQ(play.half(Slot{1}, 1)->sprite->colour, kBlack);
  ASSERT_EQ(play.half(Slot{1}, 2)->sprite->colour, kBlack);
  play.tapHalf(Slot{1}, 2);  // the vertical half counts as much as the horizontal one
  play.step();
  EXPECT_EQ(play.pop().count, 1);
  EXPECT_FALSE(play.pop().tamadraw[Slot{1}]);
  play.step();
  EXPECT_EQ(play.half(Slot{1}), nullptr);
  EXPECT_EQ(play.world().behaviourOn<ballclash>("clash1").running(), 1U);
  EXPECT_EQ(play.world().faults(), 0);
}

TEST(PopRound, TapOutsideTheOverlapOnlyStoresTheTapPoint) {
  Play play;
  ASSERT_TRUE(play.runUntil([&] { return play.half(Slot{1}) != nullptr; }));
  play.step(5);
  ASSERT_FALSE(play.overlapping(Slot{1}));
  play.tapHalf(Slot{1});
  const glm::vec3 at = play.half(Slot{1})->transform.position;
  play.step();
  EXPECT_EQ(play.pop().count, 0);
  EXPECT_TRUE(play.pop().tamadraw[Slot{1}]);
  EXPECT_NEAR(play.state().ballSlot(Theme::Pop, Slot{1}).aTapPoint.x, at.x, 0.01F);
}

TEST(PopRound, ScorePulsesUpAndBackDown) {
  Play play;
  play.step();
  Object& score = play.world().byTag("count");
  score::countup(play.world(), play.pop());
  std::vector<int> sizes;
  for (int i = 0; i < 30; ++i) {
    play.step();
    sizes.push_back(static_cast<int>(score.text->fontSize));
  }
  std::vector<int> expected;
  for (int s = 110; s <= 240; s += 10) expected.push_back(s);
  expected.push_back(240);
  for (int s = 230; s >= 100; s -= 10) expected.push_back(s);
  expected.push_back(100);
  EXPECT_EQ(sizes, expected);
  EXPECT_EQ(play.pop().scoreup, ScorePulse::Idle);
}

TEST(PopRound, MissEndsTheRoundAndStoresTheGame) {
  Play play;
  play.prefs().setInt("Bestscore", 0);
  // Clear the first pair, then let the next one go.
  ASSERT_TRUE(play.runUntil([&] { return play.overlapping(Slot{1}); }));
  play.tapHalf(Slot{1});
  play.step();
  ASSERT_EQ(play.pop().count, 1);
  ASSERT_TRUE(play.runUntil([&] { return !play.find("circlegenerate"); }));
  EXPECT_EQ(play.prefs().getInt("Score"), 1);
  EXPECT_EQ(play.prefs().getInt("Bestscore"), 1);
  EXPECT_EQ(play.prefs().getInt("playcount"), 1);
  EXPECT_TRUE(play.pop().newbestscore);
  EXPECT_TRUE(play.pop().pointget);
  EXPECT_FALSE(play.prefs().has("ContinueOk"));
  int misses = 0;
  for (Slot slot : kSlots) misses += play.pop().over[slot] ? 1 : 0;
  EXPECT_EQ(misses, 1) << "the slot whose pair went too far is marked";
  // Nothing is left live, and the board is swept.
  for (Slot slot : kSlots) EXPECT_FALSE(play.pop().tamadraw[slot]);
  play.step();
  EXPECT_EQ(play.half(Slot{2}), nullptr);
  EXPECT_EQ(play.store().values.at("Score"), StoredValue{std::int64_t{1}});
}

TEST(PopRound, EqualingTheBestScoreIsNoNewBest) {
  Play play;
  play.prefs().setInt("Bestscore", 0);
  ASSERT_TRUE(play.runUntil([&] { return !play.find("circlegenerate"); }));
  EXPECT_EQ(play.prefs().getInt("Score"), 0);
  EXPECT_FALSE(play.pop().newbestscore);
}

TEST(PopRound, GameOverStoresTheSpeedReachedLessAFifth) {
  Play play;
  play.step();
  const Round& round = play.round();
  ASSERT_TRUE(play.runUntil([&] { return !play.find("circlegenerate"); }));
  EXPECT_GT(round.speed(), 3.2F);
  EXPECT_FLOAT_EQ(play.prefs().getFloat("ContinueSpeed"), round.speed() - 0.2F);
}

TEST(PopRound, ContinuedRoundTakesUpTheScheduleWhereTheFirstGameStopped) {
  struct Case {
    double durationtime;  // how long the first game lasted
    Slot first;           // the first pair of the continued round
    double at;            // ms after the scene's start
    float speed;          // the speed it got, from ContinueSpeed 4.0
    Slot second;          // the pair after it
    double secondAt;
  };
  const Case cases[] = {
      // Entries 1 to 5 are done; entry 6 (slot 7, offset 5850) comes 850 ms in, entry 7 after it.
      {5000, Slot{7}, 850, 4.05F, Slot{8}, 1790},
      // An entry due exactly when the first game stopped is not done: it comes in the first frame.
      {4900, Slot{6}, 0, 4.05F, Slot{7}, 950},
      // Past the fixed schedule: the plain clock, and slot 1 a second in as the round's first
      // pair, at the stored speed; then the dynamic gap the first game had reached (700 - 310).
      {30000, Slot{1}, 1000, 4.0F, Slot{2}, 1390},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.durationtime);
    Play play("STARTpop");
    play.step(2);
    play.prefs().setInt("Score", 12);
    play.prefs().setFloat("ContinueSpeed", 4.0F);
    play.state().roundEnd(Theme::Pop).continueOn = true;
    play.pop().durationtime = c.durationtime;
    play.pop().pluscount = 31;
    play.world().loadScene("Main_pop");
    play.step();  // the scene is built
    play.step();  // its first frame
    EXPECT_EQ(play.pop().count, 12);
    const double start = play.round().starttime();
    auto live = [&] {
      std::vector<int> slots;
      for (Slot slot : kSlots) {
        if (play.pop().tamadraw[slot]) slots.push_back(slot.number);
      }
      return slots;
    };
    ASSERT_TRUE(play.runUntil([&] { return !live().empty(); }, 120));
    EXPECT_EQ(live(), std::vector<int>{c.first.number});
    EXPECT_NEAR(play.world().time().milliseconds() - start, c.at, Play::kFrameMs);
    EXPECT_FLOAT_EQ(play.round().speed(), c.speed);
    ASSERT_TRUE(play.runUntil([&] { return play.pop().tamadraw[c.second]; }, 120));
    EXPECT_NEAR(play.world().time().milliseconds() - start, c.secondAt, Play::kFrameMs);
  }
}

TEST(PopRound, TabletHalvesAreSmaller) {
  const std::pair<const char*, float> models[] = {{"Pixel 7", 0.45F}, {"iPad8,1", 0.405F}};
  for (const auto& [model, share] : models) {
    Settings settings = settingsFor("Main_pop");
    DeviceInfo device;
    device.model = model;
    Play play(settings, device);
    play.step();
    const float r = play.world().camera().screenBottomRight().x;
    EXPECT_NEAR(play.round().scalesize(), share * r, 1e-5F) << model;
  }
}

TEST(PopRound, SameSeedAndPressesGiveTheSameGame) {
  auto run = [](std::uint64_t seed) {
    Play play("Main_pop", seed);
    play.playPerfectly(60 * 20);
    std::vector<float> trace{static_cast<float>(play.pop().count), play.round().speed()};
    for (Slot slot : kSlots) {
      trace.push_back(play.round().meetingPoint(slot).x);
      trace.push_back(play.round().meetingPoint(slot).y);
    }
    return trace;
  };
  EXPECT_EQ(run(11), run(11));
  EXPECT_NE(run(11), run(12));
}

}  // namespace
}  // namespace crosstap::testing
