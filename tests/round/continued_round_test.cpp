// A continued round picks the schedule up where the first game ended: the fixed pairs already
// due are not made again, a game that ran past the fixed schedule starts the dynamic one a
// second in at the interval it had reached, and the halves of a slot whose neighbour has not
// moved yet come from the right and from above.

#include "support/play.h"

namespace crosstap::testing {
namespace {

struct Pair {
  int slot;
  double ms;  // after the continued round's start
};

struct Continued {
  double lasted;     // ms the first game ran
  float pluscount;   // cuts of the dynamic interval in the first game
  Pair first, next;  // the continued round's first two pairs
};

const Continued kContinued[] = {
    {12000, 0, {4, 220}, {5, 1090}},    // fixed entries 13 and 14
    {20000, 0, {4, 470}, {5, 1240}},    // fixed entries 23 and 24
    {30000, 10, {1, 1000}, {2, 1590}},  // dynamic, slot 1 first, gaps from 590 ms
    {30000, 31, {1, 1000}, {2, 1390}},  // the gap had reached its shortest, 390 ms
};

TEST(ContinuedRound, SchedulePicksUpWhereTheFirstGameEnded) {
  for (const Continued& row : kContinued) {
    Play play("Main_neon");
    play.step();
    RoundState& round = play.rounds();
    // What the game over and the round end leave when the offer is taken.
    play.find(names::kController)->active = false;
    for (Slot slot : kSlots) round.tamadraw[slot] = false;
    round.durationtime = row.lasted;
    round.pluscount = row.pluscount;
    play.state().roundEnd(Theme::Neon).continueOn = true;
    play.prefs().setFloat("ContinueSpeed", 4.0F);
    play.world().loadScene("Main_neon");
    play.step(2);
    ASSERT_TRUE(play.find(names::kController)) << row.lasted;
    const double start = play.round().starttime();

    for (const Pair& pair : {row.first, row.next}) {
      ASSERT_TRUE(play.runUntil([&] { return round.tamadraw[Slot{pair.slot}]; }, 120))
          << "slot " << pair.slot << " after " << row.lasted;
      const double at = play.world().time().milliseconds() - start;
      EXPECT_GE(at, pair.ms) << "slot " << pair.slot << " after " << row.lasted;
      EXPECT_LT(at, pair.ms + Play::kFrameMs) << "slot " << pair.slot << " after " << row.lasted;
      int alive = 0;
      for (Slot slot : kSlots) alive += round.tamadraw[slot] ? 1 : 0;
      EXPECT_EQ(alive, pair.slot == row.first.slot ? 1 : 2) << row.lasted;
    }

    // A slot whose neighbour has not moved in this round counts it as moving right and up.
    if (row.first.slot != 1) {
      const Slot slot{row.first.slot};
      const Object* h = play.world().get(play.round().half(slot, 0));
      const Object* v = play.world().get(play.round().half(slot, 1));
      ASSERT_TRUE(h != nullptr && v != nullptr);
      const glm::vec2 meeting = play.round().meetingPoint(slot);
      EXPECT_GT(h->transform.position.x, meeting.x) << row.lasted;
      EXPECT_GT(v->transform.position.y, meeting.y) << row.lasted;
    }
    EXPECT_EQ(play.world().faults(), 0);
  }
}

}  // namespace
}  // namespace crosstap::testing
