// The fever as a player meets it: the catch sweeps the board, the ring grows, twenty pairs
// clear themselves, and the round goes on.

#include <algorithm>

#include "fever/sweep_burst.h"
#include "scenes/pop_scenes.h"
#include "support/play.h"

namespace crosstap::testing {
namespace {

TEST(Fever, CatchBurstsEachSweptPairAndDrawsTheRingTurnedOver) {
  Play play("Main_pop", 3);
  for (int fever = 0; fever < 2; ++fever) {
    ASSERT_TRUE(play.runToFeverOverlap()) << "no fever pair came, fever " << fever;
    const int before = play.pop().count;
    int swept = 0;
    for (Slot slot : kSlots) swept += play.pop().tamadraw[slot] ? 1 : 0;
    play.pressWorld(*play.feverOverlap());
    play.step();

    // The catch: one point, the other pairs swept for none, the ring at the press.
    EXPECT_EQ(play.pop().feaver, FeverState::Intro);
    EXPECT_EQ(play.pop().count, before + 1);
    for (Slot slot : kSlots) EXPECT_FALSE(play.pop().tamadraw[slot]);
    const Object* ring = play.find("clashfeaverball(Clone)");
    ASSERT_NE(ring, nullptr);
    if (fever == 0) {
      // The ring is drawn as the camera sees it after its flip: turned 180 degrees about x.
      const DrawList frame = play.world().drawList();
      const auto drawn =
          std::find_if(frame.world.begin(), frame.world.end(), [&](const DrawShape& d) {
            return d.centre == glm::vec2(ring->transform.position) &&
                   d.depth == ring->transform.position.z;
          });
      ASSERT_NE(drawn, frame.world.end());
      EXPECT_FLOAT_EQ(drawn->turnX, 180);
      EXPECT_FLOAT_EQ(drawn->turnY, 0);
    }
    std::size_t bursts = 0;
    for (Slot slot : kSlots) {
      bursts += play.world().behaviourOn<feaver1clash>(names::clash(slot)).running();
    }
    EXPECT_EQ(bursts, static_cast<std::size_t>(swept - 1));  // the fever pair itself is no burst

    // The ring grows, the run plays itself out, and normal play comes back.
    ASSERT_TRUE(play.runUntil([&] { return play.pop().feaver == FeverState::Run; }, 120));
    ASSERT_TRUE(play.runUntil([&] { return play.pop().feaver == FeverState::Normal; }, 60 * 6));
    EXPECT_EQ(play.pop().count, before + 21);
    EXPECT_EQ(play.find("clashfeaverball(Clone)"), nullptr);  // shattered
    play.step();
    EXPECT_EQ(play.strayHalves(), 0) << "a fever half was left behind";
  }
  EXPECT_EQ(play.world().faults(), 0);
}

TEST(Fever, RunIsWorthTwentyOneAtALowFrameRate) {
  Play play("Main_pop", 3);
  ASSERT_TRUE(play.runToFeverOverlap());
  const int before = play.pop().count;
  play.pressWorld(*play.feverOverlap());
  play.step();
  // A slow device: a frame every 90 ms, several steps of the run in one frame.
  ASSERT_TRUE(play.runUntil([&] { return play.pop().feaver == FeverState::Normal; }, 400, 90));
  EXPECT_EQ(play.pop().count, before + 21);
  play.step();
  EXPECT_EQ(play.strayHalves(), 0);
}

TEST(Fever, NextRoundKeepsItsWholeSchedule) {
  Play play("Main_pop", 3);
  play.prefs().setInt("glassrelease", 1);  // no unlock to show on the way back
  ASSERT_TRUE(play.runToFeverOverlap());
  play.pressWorld(*play.feverOverlap());
  play.step();
  ASSERT_TRUE(play.runUntil([&] { return play.pop().feaver == FeverState::Normal; }, 60 * 8));
  ASSERT_TRUE(play.pop().feaverendTime.has_value());
  // Lose this round, decline the offer, and start the next from the title.
  ASSERT_TRUE(play.runUntil([&] { return play.find("ContinueCanvas") != nullptr; }, 60 * 60));
  ASSERT_TRUE(play.tap("skip"));
  ASSERT_TRUE(play.runUntil([&] { return play.world().sceneName() == "STARTpop"; }, 10));
  play.step();
  ASSERT_TRUE(play.tap("play"));
  ASSERT_TRUE(play.runUntil([&] { return play.world().sceneName() == "Main_pop"; }, 10));
  play.step();
  EXPECT_FALSE(play.pop().feaverendTime.has_value());
  // The second pair comes on the fixed schedule, a second after the first.
  ASSERT_TRUE(play.runUntil([&] { return play.pop().tamadraw[Slot{2}]; }, 150));
}

}  // namespace
}  // namespace crosstap::testing

namespace crosstap::testing {
namespace {

TEST(Fever, ContactClearBoundByASceneStillScoresEachPairOnceAndEndsTheFeverOnce) {
  // A pop round whose halves also carry the contact clear.
  Play play("pop_contact_clear", 3);
  play.step();
  ASSERT_TRUE(play.runToFeverOverlap());
  const int before = play.pop().count;
  play.pressWorld(*play.feverOverlap());
  play.step();
  ASSERT_EQ(play.pop().feaver, FeverState::Intro);
  int ends = 0;
  FeverState last = play.pop().feaver;
  for (int i = 0; i < 60 * 8; ++i) {
    play.step();
    if (last != FeverState::Normal && play.pop().feaver == FeverState::Normal) ++ends;
    last = play.pop().feaver;
    if (ends > 0 && i > 60 * 5) break;
  }
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(play.pop().count, before + 21);
  EXPECT_EQ(play.strayHalves(), 0);
  // The last pair cleared where its halves first touched, short of its meeting point.
  const glm::vec2 meeting = play.round().meetingPoint(Slot{10});
  EXPECT_GT(std::abs(play.pop().aTapPoint.x - meeting.x), 0.3F);
  EXPECT_EQ(play.find("clashfeaverball(Clone)"), nullptr)
      << "the round's own fever end shattered the ring";
}

}  // namespace
}  // namespace crosstap::testing
