// A whole run of every themed round, from the same table: taps in the overlap, a fever worth 21,
// the miss, the continue offer, the video, the continued round and the way back to the title.

#include <set>

#include "round/rules.h"
#include "support/play.h"

namespace crosstap::testing {
namespace {

struct ThemeRun {
  Theme theme;
  const char* play;
  const char* title;
  const char* feverEnd;  // what the fever end leaves on screen for a moment; none in pop
};

const ThemeRun kRuns[] = {
    {Theme::Pop, "Main_pop", "STARTpop", nullptr},
    {Theme::Glass, "Main_glass4", "Start_glass", nullptr},
    {Theme::Cyber, "Main_cyber3", "start_cyber", "cyberfeaverendmoto(Clone)"},
    {Theme::Digital, "Main_digital3", "start_digital", "digitalfeaverendmoto(Clone)"},
    {Theme::Neon, "Main_neon", "Start_neon", "neonfeaverendmoto(Clone)"},
};

class WholeRun : public ::testing::TestWithParam<ThemeRun> {};

void PrintTo(const ThemeRun& row, std::ostream* out) { *out << row.play; }

std::string nameOf(const ::testing::TestParamInfo<ThemeRun>& info) {
  return std::string(info.param.play);
}

bool offerShown(Play& play) { return play.find("ContinueCanvas") != nullptr; }

TEST_P(WholeRun, TapInTheOverlapScoresOncePerPair) {
  Play play(GetParam().play);
  ASSERT_TRUE(play.runUntil([&] { return play.overlapping(Slot{1}); }));
  play.step();
  play.tapHalf(Slot{1}, 2);  // the vertical half counts as much as the horizontal one
  play.step();
  EXPECT_EQ(play.rounds().count, 1);
  EXPECT_FALSE(play.rounds().tamadraw[Slot{1}]);
  play.step();
  EXPECT_EQ(play.half(Slot{1}), nullptr);
  EXPECT_EQ(play.half(Slot{1}, 2), nullptr);
  // A press beside every pair scores nothing.
  play.pressWorld({-2.7F, -4.9F});
  play.step();
  EXPECT_EQ(play.rounds().count, 1);
  EXPECT_EQ(play.world().faults(), 0);
}

TEST_P(WholeRun, FeverIsWorthTwentyOneAndLeavesNothingBehind) {
  Play play(GetParam().play, 3);
  for (int fever = 0; fever < 2; ++fever) {
    ASSERT_TRUE(play.runToFeverOverlap()) << "no fever pair came, fever " << fever;
    const int before = play.rounds().count;
    play.pressWorld(*play.feverOverlap());
    play.step();
    EXPECT_EQ(play.rounds().feaver, FeverState::Intro);
    EXPECT_EQ(play.rounds().count, before + 1);
    for (Slot slot : kSlots) EXPECT_FALSE(play.rounds().tamadraw[slot]);
    EXPECT_NE(play.find("clashfeaverball(Clone)"), nullptr);

    ASSERT_TRUE(play.runUntil([&] { return play.rounds().feaver == FeverState::Run; }, 200));
    bool feverEndSeen = false;
    ASSERT_TRUE(play.runUntil(
        [&] {
          if (GetParam().feverEnd != nullptr && play.find(GetParam().feverEnd)) feverEndSeen = true;
          return play.rounds().feaver == FeverState::Normal;
        },
        60 * 8));
    EXPECT_EQ(play.rounds().count, before + 21);
    EXPECT_EQ(feverEndSeen, GetParam().feverEnd != nullptr);
    play.step();
    EXPECT_EQ(play.find("clashfeaverball(Clone)"), nullptr);
    if (GetParam().feverEnd != nullptr) {
      EXPECT_EQ(play.find(GetParam().feverEnd), nullptr);
    }
    EXPECT_EQ(play.strayHalves(), 0) << "a fever half was left behind";
  }
  EXPECT_EQ(play.world().faults(), 0);
}

TEST_P(WholeRun, MissOffersTheContinueAndAWatchedVideoContinuesTheRun) {
  const ThemeRun& run = GetParam();
  Play play(run.play, 5);
  play.playPerfectly(60 * 8, /*catchFever=*/false);
  ASSERT_TRUE(play.runUntil([&] { return !play.find("circlegenerate"); }, 60 * 60));
  const int score = play.prefs().getInt("Score");
  ASSERT_GT(score, 0);
  EXPECT_EQ(play.prefs().getInt("playcount"), 1);
  EXPECT_TRUE(play.rounds().pointget);
  ASSERT_TRUE(play.runUntil([&] { return offerShown(play); }, 40));
  EXPECT_EQ(play.rounds().count, 0);

  ASSERT_TRUE(play.tap("accept"));
  ASSERT_TRUE(play.runUntil([&] { return play.find("circlegenerate") != nullptr; }, 60 * 10));
  EXPECT_EQ(play.world().sceneName(), run.play);
  play.step();
  EXPECT_EQ(play.rounds().count, score);
  EXPECT_EQ(play.prefs().getInt("playcount"), 0) << "a continued game counts once";

  // The continued round's first pair of slot 1: cyber, digital and neon start it at the speed
  // the score would have reached, whatever came before it (pop's and glass's run at the round's
  // speed).
  // (It may be the fever pair, when slot 1 held it last.)
  auto firstOfSlot1 = [&]() -> Object* {
    if (!play.rounds().tamadraw[Slot{1}]) return nullptr;
    return play.rounds().feaverappear[Slot{1}] == 1 ? play.find("feaverball1(Clone)")
                                                    : play.half(Slot{1});
  };
  for (int i = 0; i < 60 * 30 && firstOfSlot1() == nullptr; ++i) play.playPerfectly();
  Object* first = firstOfSlot1();
  ASSERT_NE(first, nullptr);
  const ObjectId firstId = first->id();
  const int countThen = play.rounds().count;  // points scored in this game count too
  const float x0 = first->transform.position.x;
  play.step();
  ASSERT_NE(play.world().get(firstId), nullptr);
  const float perSecond = std::abs(play.world().get(firstId)->transform.position.x - x0) * 60;
  if (run.theme != Theme::Pop && run.theme != Theme::Glass) {
    // A clear in the frame that made the pair may have come before or after it.
    const float expected = static_cast<float>(countThen - 1) * 0.05F + 3.2F;
    EXPECT_TRUE(std::abs(perSecond - expected) < 0.01F ||
                std::abs(perSecond - (expected - 0.05F)) < 0.01F)
        << perSecond << " for a score of " << countThen;
  }

  // The continued game's miss goes back to the theme's title half a second later, with no
  // second offer.
  EXPECT_TRUE(play.state().roundEnd(run.theme).continueOn) << "the offer of this run was shown";
  ASSERT_TRUE(play.runUntil([&] { return !play.find("circlegenerate"); }, 60 * 90));
  int frames = 0;  // from the game over to the title
  bool offeredAgain = false;
  while (play.world().sceneName() != run.title && frames < 60 * 10) {
    play.step();
    ++frames;
    offeredAgain = offeredAgain || offerShown(play);
  }
  EXPECT_FALSE(offeredAgain);
  EXPECT_EQ(frames, 30) << "half a second";
  EXPECT_FALSE(play.state().roundEnd(run.theme).continueOn);
  EXPECT_EQ(play.world().faults(), 0);
}

TEST_P(WholeRun, DecliningTheOfferReturnsToTheTitle) {
  const ThemeRun& run = GetParam();
  Play play(run.play, 2);
  ASSERT_TRUE(play.runUntil([&] { return offerShown(play); }, 60 * 60));
  ASSERT_TRUE(play.tap("skip"));
  ASSERT_TRUE(play.runUntil([&] { return play.world().sceneName() == run.title; }, 10));
  EXPECT_EQ(play.rounds().pluscount, 0);
  EXPECT_FALSE(play.state().roundEnd(run.theme).continueOn);
}

TEST_P(WholeRun, PerfectPlayReachesTheTopSpeedAndEveryPairMeets) {
  Play play(GetParam().play, 7);
  std::set<int> frozen;
  PerSlot<float> lastGap;
  lastGap.values.fill(1e9F);
  for (int i = 0; i < 60 * 75; ++i) {
    play.playPerfectly();
    ASSERT_TRUE(play.find("circlegenerate")) << "a perfect player lost at frame " << i;
    for (Slot slot : kSlots) {
      Object* h = play.half(slot, 1);
      Object* v = play.half(slot, 2);
      if (!play.rounds().tamadraw[slot] || h == nullptr || v == nullptr ||
          play.rounds().feaver != FeverState::Normal) {
        lastGap[slot] = 1e9F;
        continue;
      }
      const float gap = std::abs(h->transform.position.x - v->transform.position.x) +
                        std::abs(h->transform.position.y - v->transform.position.y);
      if (gap > lastGap[slot] + 1e-4F && gap > 3) frozen.insert(slot.number);  // apart, unmet
      lastGap[slot] = gap;
    }
  }
  EXPECT_TRUE(frozen.empty());
  EXPECT_FLOAT_EQ(play.round().speed(), 6.5F);
  EXPECT_GT(play.rounds().count, 66);
  EXPECT_EQ(play.world().faults(), 0);
}

INSTANTIATE_TEST_SUITE_P(Themes, WholeRun, ::testing::ValuesIn(kRuns), nameOf);

}  // namespace
}  // namespace crosstap::testing
