// A pop round as a player meets it: pairs on schedule, taps in the overlap, the miss, the
// stored keys, and the faults of the round that must never come back.

#include <stdexcept>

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

TEST(PopRound, FixedScheduleNamesNoEntryBeforeTheFirstOrAfterTheLast) {
  Play play;
  play.step();
  for (const int entry : {0, -1, Round::kFixedEntries + 1}) {
    EXPECT_THROW((void)play.round().fixedTime(entry), std::out_of_range) << "entry " << entry;
  }
}

TEST(PopRound, FirstPairKeepsTheStartingSpeedAndTheNextIsFaster) {
  Play play;
  play.step();
  EXPECT_FLOAT_EQ(play.round().speed(), 3.2F);
  EXPECT_TRUE(play.pop().tamadraw[Slot{1}]);
  play.runUntil([&] { return play.pop().tamadraw[Slot{2}]; });
  EXPECT_FLOAT_EQ(play.round().speed(), 3.25F);
}

TEST(PopRound, TapInTheOverlapTurnsBothHalvesBlackAndBurstsThePair) {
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

/// A continued pop round past the fixed schedule: its first pair is slot 1's, a second in.
void continuePop(Play& play, double lasted, int score) {
  play.step();
  play.find(names::kController)->active = false;
  for (Slot slot : kSlots) play.pop().tamadraw[slot] = false;
  play.pop().durationtime = lasted;
  play.state().roundEnd(Theme::Pop).continueOn = true;
  play.prefs().setInt("Score", score);
  play.prefs().setFloat("ContinueSpeed", 4.0F);
  play.world().loadScene("Main_pop");
}

TEST(PopRound, SlotOneDrawsItsFeverPairOnlyFromAScoreOfTwo) {
  struct Case {
    std::optional<int> continuedAt;  // the restored score, or a fresh round at 0
    bool fever;                      // slot 1's first pair is the fever pair
  };
  // Slot 1's last draw was the fever pair, and so was slot 5's: a draw of slot 1 is blocked to a
  // normal pair, and no draw keeps the fever pair.
  const Case cases[] = {{std::nullopt, true}, {1, true}, {2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.continuedAt.value_or(0));
    Play play;
    if (c.continuedAt) continuePop(play, 30000, *c.continuedAt);
    play.pop().feaverappear.values.fill(0);
    play.pop().feaverappear[Slot{1}] = 1;
    play.pop().feaverappear[Slot{5}] = 1;
    ASSERT_TRUE(play.runUntil([&] { return play.pop().tamadraw[Slot{1}]; }, 90));
    EXPECT_EQ(play.find("feaverball1(Clone)") != nullptr, c.fever);
    EXPECT_EQ(play.half(Slot{1}) != nullptr, !c.fever);
    EXPECT_EQ(play.pop().feaverappear[Slot{1}], c.fever ? 1 : 2);
  }
}

TEST(PopRound, HalvesShowNoOverlapAndKeepNoPressDuringAFever) {
  Play play("Main_pop", 6);
  play.pop().feaverappear.values.fill(0);
  play.pop().feaverappear[Slot{1}] = 1;  // the first pair is the fever pair
  ASSERT_TRUE(play.runUntil([&] { return play.feverOverlap().has_value(); }));
  play.pressWorld(*play.feverOverlap());
  play.step();
  ASSERT_NE(play.pop().feaver, FeverState::Normal);
  PerSlot<glm::vec3> pressed;
  for (Slot slot : kSlots) pressed[slot] = play.state().ballSlot(Theme::Pop, slot).aTapPoint;

  int marked = 0;
  int presses = 0;
  for (int i = 0; i < 60 * 6 && play.pop().feaver != FeverState::Normal; ++i) {
    // Presses on the run's pairs as they meet.
    for (Slot slot : kSlots) {
      if (play.overlapping(slot)) {
        play.tapHalf(slot);
        ++presses;
        break;
      }
    }
    play.step();
    play.world().forEach([&](const Object& o) {
      if (o.name.starts_with("circle") && o.sprite && o.sprite->colour == kBlack) ++marked;
    });
  }
  ASSERT_EQ(play.pop().feaver, FeverState::Normal);
  EXPECT_GT(presses, 5);
  EXPECT_EQ(marked, 0) << "a fever-run pair turned black";
  for (Slot slot : kSlots) {
    EXPECT_EQ(play.state().ballSlot(Theme::Pop, slot).aTapPoint, pressed[slot])
        << "slot " << slot.number;
  }
  EXPECT_EQ(play.pop().count, 21);
}

TEST(PopRound, SlotsThreeToTenMissAFrameLaterThanSlotsOneAndTwo) {
  // Left alone, the first pairs go too far first; with slots 1 and 2 cleared, a later slot does.
  for (const bool clearFirstTwo : {false, true}) {
    SCOPED_TRACE(clearFirstTwo);
    Play play("Main_pop", 4);
    play.step();
    const Camera& camera = play.world().camera();
    const float heightsize = 2 * camera.screenTopLeft().y;
    const float widthsize = 2 * camera.screenBottomRight().x;
    // How far each slot's horizontal half is from its start, after each frame, against the
    // distance that misses.
    std::vector<PerSlot<float>> past;
    PerSlot<float> limit;
    PerSlot<ObjectId> seen;
    PerSlot<float> lastX;
    while (play.find(names::kController)) {
      PerSlot<float> distance;
      for (Slot slot : kSlots) {
        Object* h = play.world().get(play.round().half(slot, 0));
        if (h == nullptr || !play.pop().tamadraw[slot]) continue;
        const float x = h->transform.position.x;
        if (seen[slot] == h->id()) {
          // It started a screen's height from the meeting point, on the side it moves away from.
          const float meeting = play.round().meetingPoint(slot).x;
          const float widthpos = meeting + (x > lastX[slot] ? -heightsize : heightsize);
          distance[slot] = std::abs(x - widthpos);
          limit[slot] = std::abs(widthpos) + widthsize;
        }
        seen[slot] = h->id();
        lastX[slot] = x;
      }
      past.push_back(distance);
      for (Slot slot : {Slot{1}, Slot{2}}) {
        if (clearFirstTwo && play.overlapping(slot)) play.tapHalf(slot);
      }
      play.step();
      ASSERT_LT(past.size(), 60U * 20);
    }
    Slot missed{1};
    for (Slot slot : kSlots) {
      if (play.pop().over[slot]) missed = slot;
    }
    EXPECT_EQ(missed.number >= 3, clearFirstTwo);
    // `past.back()` is before the last frame, in which the round ended.
    const float before = past.back()[missed];
    const float twoBefore = past[past.size() - 2][missed];
    if (missed.number <= 2) {
      EXPECT_LT(before, limit[missed]) << "slot " << missed.number << " misses as it passes";
    } else {
      EXPECT_GE(before, limit[missed]) << "slot " << missed.number << " misses a frame later";
      EXPECT_LT(twoBefore, limit[missed]);
    }
  }
}

TEST(PopRound, ContinueOkIsStoredOnlyByPopAndOnlyOnceTheLastFixedPairCame) {
  struct Case {
    const char* scene;
    std::optional<double> lasted;  // a continued round's first game, or a fresh round
    bool stored;
  };
  const Case cases[] = {
      {"Main_pop", std::nullopt, false},  // lost before fixed entry 32
      {"Main_pop", 26000, true},          // entry 32 came 1.05 s in
      {"Main_neon", 26000, false},
      {"Main_glass4", 26000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + (c.lasted ? " continued" : ""));
    Play play(c.scene);
    if (c.lasted) {
      play.step();
      RoundState& round = play.rounds();
      play.find(names::kController)->active = false;
      for (Slot slot : kSlots) round.tamadraw[slot] = false;
      round.durationtime = *c.lasted;
      play.state().roundEnd(play.theme()).continueOn = true;
      play.prefs().setFloat("ContinueSpeed", 4.0F);
      play.world().loadScene(c.scene);
      play.step(2);
    }
    ASSERT_TRUE(play.runUntil([&] { return !play.find(names::kController); }, 60 * 30));
    EXPECT_EQ(play.prefs().has("ContinueOk"), c.stored);
    EXPECT_EQ(play.prefs().getInt("ContinueOk"), c.stored ? 1 : 0);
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
