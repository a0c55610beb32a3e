// What the glass round does its own way: the first pair at the round's own speed, gems at
// depth 2 that are made unturned and roll the way they go in normal play only, and slot 4's
// raise past the speed cap.

#include <unordered_map>

#include "round/rules.h"
#include "support/play.h"

namespace crosstap::testing {
namespace {

TEST(GlassRules, FirstPairMovesAtTheRoundsSpeedAtDepthTwoAndRollsEachFrame) {
  Play play("Main_glass4");
  play.step();
  Object* h = play.half(Slot{1}, 1);
  Object* v = play.half(Slot{1}, 2);
  ASSERT_TRUE(h != nullptr && v != nullptr);
  EXPECT_FLOAT_EQ(h->transform.position.z, 2);
  EXPECT_FLOAT_EQ(v->transform.position.z, 2);
  const glm::vec3 h0 = h->transform.position;
  const glm::vec3 v0 = v->transform.position;
  const glm::vec3 hTurn = h->transform.euler;
  const glm::vec3 vTurn = v->transform.euler;
  play.step();
  const float dx = h->transform.position.x - h0.x;
  const float dy = v->transform.position.y - v0.y;
  EXPECT_NEAR(std::abs(dx) * 60, 3.2F, 1e-3F);
  EXPECT_NEAR(std::abs(dy) * 60, 3.2F, 1e-3F);
  // 4 degrees a frame: about y against the way along x, about x with the way along y.
  EXPECT_NEAR(h->transform.euler.y - hTurn.y, dx > 0 ? -4.0F : 4.0F, 1e-3F);
  EXPECT_NEAR(v->transform.euler.x - vTurn.x, dy > 0 ? 4.0F : -4.0F, 1e-3F);
  EXPECT_FLOAT_EQ(h->transform.euler.x, hTurn.x);
  EXPECT_FLOAT_EQ(v->transform.euler.y, vTurn.y);
  EXPECT_FLOAT_EQ(play.round().speed(), 3.2F);
  ASSERT_TRUE(play.runUntil([&] { return play.rounds().tamadraw[Slot{2}]; }));
  EXPECT_FLOAT_EQ(play.round().speed(), 3.25F);
}

TEST(GlassRules, GemsAreMadeUnturnedAndOnlyNormalPlaysRollTurnsThem) {
  Play play("Main_glass4", 6);
  RoundState& round = play.rounds();
  // The first pair is the fever pair, which the player catches: normal play, fever pair, run.
  round.feaverappear.values.fill(0);
  round.feaverappear[Slot{1}] = 1;
  std::unordered_map<ObjectId, std::pair<glm::vec3, glm::vec3>> last;  // place and turn
  int rolled = 0;
  int runFrames = 0;
  bool feverSeen = false;
  for (int frame = 0; frame < 60 * 16 && play.find(names::kController); ++frame) {
    const bool normal = round.feaver == FeverState::Normal;  // what the round's step sees
    play.playPerfectly();
    if (!play.find(names::kController)) break;
    for (Slot slot : kSlots) {
      for (Wave wave : {Wave::First, Wave::Second}) {
        for (int i = 0; i < 2; ++i) {
          Object* half = play.world().get(play.round().half(slot, i, wave));
          if (half == nullptr || half->destroyed()) continue;
          const glm::vec3 turn = half->transform.euler;
          const glm::vec3 at = half->transform.position;
          // The shell's facets turn with the gem.
          const bool feverHalf = half->name.starts_with("feaverball");
          feverSeen = feverSeen || feverHalf;
          const Object* shell = play.world().findChild(*half, feverHalf ? "rainbow" : "shell");
          ASSERT_NE(shell, nullptr) << half->name;
          EXPECT_EQ(shell->transform.euler, turn) << half->name;
          EXPECT_EQ(turn.z, 0) << half->name;
          const auto seen = last.find(half->id());
          const glm::vec3 before = seen == last.end() ? glm::vec3{0, 0, 0} : seen->second.second;
          glm::vec3 step{0, 0, 0};
          if (normal && seen != last.end()) {
            // 4 degrees a frame: about y against the way along x, about x with the way along y.
            if (i == 0) step.y = at.x > seen->second.first.x ? -4.0F : 4.0F;
            if (i == 1) step.x = at.y > seen->second.first.y ? 4.0F : -4.0F;
            ++rolled;
          }
          if (seen == last.end()) {
            // Made unturned: in normal play the frame that made it has rolled it once already.
            EXPECT_LE(std::abs(turn.x) + std::abs(turn.y), normal ? 4.0F : 0.0F) << half->name;
          } else {
            EXPECT_EQ(turn, before + step) << half->name << (normal ? " in play" : " in the run");
          }
          last[half->id()] = {at, turn};
        }
      }
    }
    if (round.feaver == FeverState::Run) ++runFrames;
  }
  EXPECT_TRUE(feverSeen);
  EXPECT_GT(runFrames, 120);
  EXPECT_GT(rolled, 600);
  EXPECT_EQ(play.world().faults(), 0);
}

TEST(GlassRules, SlotFourRaisesThePaceBeyondTheCapAndTheNextSlotBringsItBack) {
  Play play("Main_glass4");
  play.step();
  // A continued game whose first ended at the cap, 2.9 s in: the next fixed pair is slot 4's.
  RoundState& round = play.rounds();
  play.find(names::kController)->active = false;
  for (Slot slot : kSlots) round.tamadraw[slot] = false;
  round.durationtime = 2900;
  play.state().roundEnd(Theme::Glass).continueOn = true;
  play.prefs().setFloat("ContinueSpeed", 6.5F);
  play.world().loadScene("Main_glass4");
  play.step(2);

  ASSERT_TRUE(play.runUntil([&] { return round.tamadraw[Slot{4}]; }, 60));
  EXPECT_FALSE(round.tamadraw[Slot{1}]);
  EXPECT_FLOAT_EQ(play.round().speed(), 6.5F + 0.05F);
  Object* h = play.half(Slot{4}, 1);
  ASSERT_NE(h, nullptr);
  const float x0 = h->transform.position.x;
  play.step();
  EXPECT_NEAR(std::abs(h->transform.position.x - x0) * 60, 6.55F, 1e-3F);
  ASSERT_TRUE(play.runUntil([&] { return round.tamadraw[Slot{5}]; }, 90));
  EXPECT_FLOAT_EQ(play.round().speed(), 6.5F);
}

}  // namespace
}  // namespace crosstap::testing
