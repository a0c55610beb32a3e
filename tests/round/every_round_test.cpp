// What every themed round does alike, played through each theme: a fever's run and end, what it
// does to the two schedules and to the meeting point the last slot kept, a continued round's
// first pair, a schedule entry whose slot still holds a live pair, where a long game's dynamic
// pairs begin and how close together they come, and each theme's halves on a phone and a tablet.

#include <array>
#include <map>

#include "support/play.h"

namespace crosstap::testing {
namespace {

struct ThemeRound {
  Theme theme;
  const char* play;
  double feverEndMs;     // from the run's last clear to normal play
  float continuedFirst;  // speed of a continued round's first pair at a score of 0, from 4.0
  int firstDynamic;      // the slot of a fresh round's first dynamic pair
};

const ThemeRound kRounds[] = {
    {Theme::Pop, "Main_pop", 1000, 4.0F, 4},
    {Theme::Glass, "Main_glass4", 2000, 4.0F, 4},
    {Theme::Cyber, "Main_cyber3", 3000, 3.15F, 4},
    {Theme::Digital, "Main_digital3", 3000, 3.15F, 4},
    {Theme::Neon, "Main_neon", 3000, 3.15F, 4},
};

class EveryRound : public ::testing::TestWithParam<ThemeRound> {};

void PrintTo(const ThemeRound& row, std::ostream* out) { *out << row.play; }

std::string nameOf(const ::testing::TestParamInfo<ThemeRound>& info) {
  return std::string(info.param.play);
}

/// A pair the round made: on which clock reading, in which slot and wave.
struct Made {
  double ms;
  Slot slot;
  Wave wave;
};

/// Notes every pair the round makes, frame by frame, by the halves it holds for each slot.
class PairLog {
 public:
  /// Looks at the round after a frame; returns what it made in that frame.
  std::vector<Made> look(Play& play, Theme theme) {
    std::vector<Made> made;
    if (!play.find(names::kController)) return made;
    const Round& round = play.round();
    for (Slot slot : kSlots) {
      for (Wave wave : {Wave::First, Wave::Second}) {
        ObjectId& last = last_[slot][wave == Wave::First ? 0 : 1];
        const ObjectId now = round.half(slot, 0, wave);
        if (now == last || now.empty()) continue;
        last = now;
        made.push_back({play.state().round(theme).mTime, slot, wave});
      }
    }
    return made;
  }

 private:
  PerSlot<std::array<ObjectId, 2>> last_;
};

/// A continued round of `theme`, reloaded as the offer's accept does: the first game lasted
/// `lasted` ms and ended at `score` with its pairs at `speed` plus a fifth.
void continueRound(Play& play, const ThemeRound& row, double lasted, float speed, int score = 0) {
  play.step();
  RoundState& round = play.state().round(row.theme);
  play.find(names::kController)->active = false;
  for (Slot slot : kSlots) round.tamadraw[slot] = false;
  round.durationtime = lasted;
  round.pluscount = 0;
  play.state().roundEnd(row.theme).continueOn = true;
  play.prefs().setInt("Score", score);
  play.prefs().setFloat("ContinueSpeed", speed);
  play.world().loadScene(row.play);
}

/// Plays perfectly, catching the fever pair, until the fever has begun; the clock of the catch.
std::optional<double> catchTheFever(Play& play, Theme theme, PairLog& log,
                                    std::vector<Made>& made) {
  RoundState& round = play.state().round(theme);
  for (int i = 0; i < 60 * 20 && round.feaver == FeverState::Normal; ++i) {
    play.playPerfectly();
    for (const Made& m : log.look(play, theme)) made.push_back(m);
  }
  if (round.feaver == FeverState::Normal) return std::nullopt;
  return round.mTime;
}

TEST_P(EveryRound, FeverRunsItsPairsAHundredMsApartEndsOnTimeAndSkipsTheFixedPairsItCovered) {
  const ThemeRound& row = GetParam();
  Play play(row.play, 6);
  RoundState& round = play.state().round(row.theme);
  // A fever pair left standing by an earlier round: the score is 0, so slot 1 draws no fever of
  // its own, and its first pair is that fever pair.
  round.feaverappear.values.fill(0);
  round.feaverappear[Slot{1}] = 1;
  PairLog log;
  std::vector<Made> before;
  play.step();
  before = log.look(play, row.theme);
  ASSERT_NE(play.find("feaverball1(Clone)"), nullptr) << "the first pair is the fever pair";
  const auto caught = catchTheFever(play, row.theme, log, before);
  ASSERT_TRUE(caught);
  // The slot made last before the catch keeps its meeting point for the run's first wave.
  const Made last = before.back();
  ASSERT_NE(last.slot, Slot{1});
  const glm::vec2 kept = play.round().meetingPoint(last.slot);
  const int points = round.count;

  ASSERT_TRUE(play.runUntil([&] { return round.feaver == FeverState::Run; }, 200));
  const double run = round.feaverstarttime;
  std::vector<Made> inRun;
  double lastClear = 0;
  for (int i = 0; i < 60 * 8 && round.feaver != FeverState::Normal; ++i) {
    play.step();
    for (const Made& m : log.look(play, row.theme)) {
      inRun.push_back(m);
      if (m.wave == Wave::First && m.slot == last.slot) {
        EXPECT_EQ(play.round().meetingPoint(m.slot), kept) << "the kept point is met again";
      }
    }
    if (round.count == points + 20 && lastClear == 0) lastClear = round.mTime;
  }
  ASSERT_EQ(round.feaver, FeverState::Normal);
  ASSERT_EQ(inRun.size(), 20U);
  for (const Made& m : inRun) {
    const int step = m.slot.number + (m.wave == Wave::Second ? 10 : 0);
    EXPECT_GE(m.ms - run, 100.0 * step) << "step " << step;
    EXPECT_LT(m.ms - run, 100.0 * step + Play::kFrameMs) << "step " << step;
  }
  ASSERT_TRUE(round.feaverendTime);
  const double end = *round.feaverendTime;
  EXPECT_GE(end - lastClear, row.feverEndMs - 1);
  EXPECT_LE(end - lastClear, row.feverEndMs + 2 * Play::kFrameMs);

  // Normal play goes on with the first fixed pair due after the end, at its own time; those due
  // from the catch to the end never come.
  int next = 1;
  while (next <= Round::kFixedEntries && play.round().fixedTime(next) <= end) ++next;
  int covered = 1;
  while (play.round().fixedTime(covered) <= *caught) ++covered;
  ASSERT_LT(covered, next) << "the fever covered fixed pairs";
  ASSERT_LE(next, Round::kFixedEntries);
  std::vector<Made> after;
  ASSERT_TRUE(play.runUntil(
      [&] {
        for (const Made& m : log.look(play, row.theme)) after.push_back(m);
        return !after.empty();
      },
      120));
  EXPECT_EQ(after.size(), 1U);
  EXPECT_EQ(after[0].slot, Slot{next % 10 + 1});
  EXPECT_GE(after[0].ms, play.round().fixedTime(next));
  EXPECT_LT(after[0].ms, play.round().fixedTime(next) + Play::kFrameMs);
  EXPECT_EQ(play.world().faults(), 0);
}

TEST_P(EveryRound, ContinuedRoundsFirstPairAndADynamicPairDueInAFeverThatComesAtItsEnd) {
  const ThemeRound& row = GetParam();
  Play play(row.play, 3);
  // Past the fixed schedule: the dynamic one starts a second in, with slot 1, and the fever pair
  // an earlier round left there.
  continueRound(play, row, 30000, 4.0F);
  RoundState& round = play.state().round(row.theme);
  round.feaverappear.values.fill(0);
  round.feaverappear[Slot{1}] = 1;
  play.step(2);
  ASSERT_TRUE(play.runUntil([&] { return play.find("feaverball1(Clone)") != nullptr; }, 90));
  Object* first = play.find("feaverball1(Clone)");
  const float x0 = first->transform.position.x;
  play.step();
  EXPECT_NEAR(std::abs(first->transform.position.x - x0) * 60, row.continuedFirst, 1e-3F);

  PairLog log;
  std::vector<Made> made;
  const auto caught = catchTheFever(play, row.theme, log, made);
  ASSERT_TRUE(caught);
  const double due = play.round().a33();
  ASSERT_TRUE(play.runUntil([&] { return round.feaver == FeverState::Normal; }, 60 * 10));
  const double end = *round.feaverendTime;
  ASSERT_GT(due, *caught);
  ASSERT_LT(due, end) << "the next dynamic pair fell due in the fever";
  (void)log.look(play, row.theme);  // what the run made

  // It comes in the first frame of normal play, and the next one an interval after it.
  std::vector<Made> after;
  ASSERT_TRUE(play.runUntil(
      [&] {
        for (const Made& m : log.look(play, row.theme)) after.push_back(m);
        return after.size() == 1;
      },
      5));
  EXPECT_LE(after[0].ms - end, Play::kFrameMs + 1e-6);
  const double interval = play.round().a33() - end;
  EXPECT_GE(interval, 390);
  ASSERT_TRUE(play.runUntil(
      [&] {
        for (const Made& m : log.look(play, row.theme)) after.push_back(m);
        return after.size() == 2;
      },
      60));
  EXPECT_GE(after[1].ms - end, interval);
  EXPECT_LT(after[1].ms - end, interval + Play::kFrameMs);
  EXPECT_EQ(play.world().faults(), 0);
}

TEST_P(EveryRound, AnEntryWhoseSlotIsLiveGoesToTheNextFreeSlotInBothSchedules) {
  const ThemeRound& row = GetParam();
  // The dynamic schedule of a continued round starts again at slot 1 just after fixed entry 32
  // made slot 3, so it comes round to slots 2 and 3 while their pairs are still on the way.
  {
    Play play(row.play, 2);
    continueRound(play, row, 26000, 4.0F);
    play.step(2);
    const double start = play.round().starttime();
    PairLog log;
    std::vector<Made> made;
    ASSERT_TRUE(play.runUntil(
        [&] {
          for (const Made& m : log.look(play, row.theme)) made.push_back(m);
          return made.size() == 5;
        },
        60 * 4));
    const std::pair<int, double> expected[] = {
        {2, 350}, {3, 1050}, {1, 1750}, {4, 2440}, {5, 3120}};
    for (std::size_t i = 0; i < made.size(); ++i) {
      const double at = made[i].ms - 26000 - start;
      EXPECT_EQ(made[i].slot.number, expected[i].first) << "pair " << i;
      EXPECT_GE(at, expected[i].second) << "pair " << i;
      EXPECT_LT(at, expected[i].second + Play::kFrameMs) << "pair " << i;
    }
    EXPECT_EQ(play.world().faults(), 0);
  }
  // A slow continued round that a perfect player plays: a fixed entry whose slot is still live
  // takes the next free slot after it, or makes nothing when every slot is live. Entry k's own
  // slot is k % 10 + 1: from entry 11 on, the first ten pairs are still on the way.
  {
    // The fixed entries' times from the start, and the slot that each made (0: none).
    const double due[Round::kFixedEntries] = {
        1000,  1990,  2970,  3940,  4900,  5850,  6790,  7720,  8640,  9550,  10450,
        11340, 12220, 13090, 13950, 14800, 15640, 16470, 17290, 18100, 18900, 19690,
        20470, 21240, 22000, 22750, 23490, 24220, 24940, 25650, 26350, 27050};
    const std::map<Theme, std::array<int, Round::kFixedEntries>> slots = {
        {Theme::Pop, {2, 3, 4, 5, 6, 7, 8, 9, 10, 1,  0, 0, 0, 0, 0, 0,
                      0, 2, 3, 4, 5, 6, 7, 8, 9,  10, 1, 0, 0, 2, 3, 4}},
        {Theme::Glass, {2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 0, 0, 0, 0, 0, 0,
                        0, 2, 4, 5, 6, 7, 8, 9, 10, 1, 0, 0, 0, 0, 0, 0}},
        {Theme::Cyber, {2, 3, 4, 5, 6, 7, 8, 9, 10, 1,  0, 0, 0, 1, 0, 0,
                        0, 2, 3, 4, 5, 6, 7, 8, 9,  10, 1, 0, 2, 3, 4, 6}},
        {Theme::Digital, {2, 3, 4, 5, 6, 7, 8, 9, 10, 1,  0, 0, 0, 1, 0, 0,
                          0, 2, 3, 4, 5, 6, 7, 8, 9,  10, 1, 0, 2, 3, 4, 5}},
        {Theme::Neon, {2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 0, 0, 0, 1, 0, 0,
                       0, 2, 3, 4, 5, 6, 7, 9, 10, 1, 0, 0, 0, 0, 0, 0}},
    };
    std::vector<std::pair<double, int>> expected;  // (time from the start, slot)
    for (int k = 0; k < Round::kFixedEntries; ++k) {
      if (slots.at(row.theme)[k] != 0) expected.emplace_back(due[k], slots.at(row.theme)[k]);
    }

    Play play(row.play, 2);
    continueRound(play, row, 0, 0.55F);
    play.step(2);
    const double start = play.round().starttime();
    RoundState& round = play.state().round(row.theme);
    PairLog log;
    std::vector<Made> made;
    for (int frame = 0; frame < 60 * 28 && play.find(names::kController); ++frame) {
      const PerSlot<bool> live = round.tamadraw;
      play.playPerfectly(1, /*catchFever=*/false);
      if (!play.find(names::kController)) break;
      for (const Made& m : log.look(play, row.theme)) {
        EXPECT_FALSE(live[m.slot]) << "slot " << m.slot.number << " lost its live pair";
        if (m.ms - start < due[Round::kFixedEntries - 1] + Play::kFrameMs) {
          made.push_back(m);
        }
      }
    }
    ASSERT_EQ(made.size(), expected.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
      const double at = made[i].ms - start;
      EXPECT_EQ(made[i].slot.number, expected[i].second) << "pair " << i;
      EXPECT_GE(at, expected[i].first) << "pair " << i;
      EXPECT_LT(at, expected[i].first + Play::kFrameMs) << "pair " << i;
    }
    EXPECT_EQ(play.world().faults(), 0);
  }
}

TEST_P(EveryRound, ALongGamesDynamicPairsStartInTheirSlotAndCloseUpTo390MsApart) {
  const ThemeRound& row = GetParam();
  Play play(row.play, 4);
  RoundState& round = play.state().round(row.theme);
  play.step();
  PairLog log;
  (void)log.look(play, row.theme);  // slot 1's pair of the start
  // Played perfectly, fevers and all, past the fixed schedule and on until the gaps between
  // dynamic pairs have stopped shrinking. A dynamic entry moves the next one's due time on by
  // the gap; a fever's end may move it too, and does not count.
  std::vector<double> gaps;
  std::optional<Slot> first;
  double due = play.round().a33();
  for (int i = 0; i < 60 * 150 && gaps.size() < 33; ++i) {
    const bool normal = round.feaver == FeverState::Normal;
    play.playPerfectly();
    ASSERT_TRUE(play.find(names::kController)) << "the round ended after " << gaps.size();
    const std::vector<Made> made = log.look(play, row.theme);
    if (normal && play.round().a33() != due) {
      if (gaps.empty()) {
        ASSERT_EQ(made.size(), 1U);
        first = made[0].slot;
      }
      gaps.push_back(play.round().a33() - due);
    }
    due = play.round().a33();
  }
  ASSERT_TRUE(first);
  EXPECT_EQ(first->number, row.firstDynamic);
  const std::vector<double> expected = {690, 680, 670, 660, 650, 640, 630, 620, 610, 600, 590,
                                        580, 570, 560, 550, 540, 530, 520, 510, 500, 490, 480,
                                        470, 460, 450, 440, 430, 420, 410, 400, 390, 390, 390};
  EXPECT_EQ(gaps, expected);
  EXPECT_EQ(round.pluscount, 31.0F);
  EXPECT_EQ(play.world().faults(), 0);
}

INSTANTIATE_TEST_SUITE_P(Themes, EveryRound, ::testing::ValuesIn(kRounds), nameOf);

TEST(EveryRound, HalvesTakeTheThemesShareOfTheScreenAndATabletsTenthLess) {
  // A model names a tablet when it holds "iPad", with that case.
  struct Case {
    const char* play;
    const char* model;
    float share;  // of R, the halves' scale
  };
  const Case cases[] = {
      {"Main_pop", "Pixel 7", 0.45F},        {"Main_pop", "iPad8,1", 0.405F},
      {"Main_pop", "IPAD", 0.45F},           {"Main_glass4", "Pixel 7", 0.4452F},
      {"Main_glass4", "iPad8,1", 0.40068F},  {"Main_glass4", "IPAD", 0.4452F},
      {"Main_cyber3", "Pixel 7", 0.45F},     {"Main_cyber3", "iPad8,1", 0.405F},
      {"Main_cyber3", "IPAD", 0.45F},        {"Main_digital3", "Pixel 7", 0.081F},
      {"Main_digital3", "iPad8,1", 0.0729F}, {"Main_digital3", "IPAD", 0.081F},
      {"Main_neon", "Pixel 7", 0.072F},      {"Main_neon", "iPad8,1", 0.0648F},
      {"Main_neon", "IPAD", 0.072F},
  };
  for (const Case& c : cases) {
    DeviceInfo device;
    device.model = c.model;
    Play play(settingsFor(c.play), device);
    play.step();
    const float r = play.world().camera().screenBottomRight().x;
    EXPECT_NEAR(play.round().scalesize(), c.share * r, 1e-5F) << c.play << " on " << c.model;
  }
}

TEST(EveryRound, TheControllersGameCountAndSlotOnePairOperations) {
  Play play("Main_neon");
  play.step();
  RoundState& round = play.rounds();
  play.prefs().setInt("playcount", 4);
  play.round().playcount();
  EXPECT_EQ(play.prefs().getInt("playcount"), 5);
  // Slot 1's pair, made again as the schedules make it: a fresh one, a step faster.
  ASSERT_TRUE(round.tamadraw[Slot{1}]);
  const ObjectId old = play.round().half(Slot{1}, 0);
  play.round().tamaseisei();
  EXPECT_NE(play.round().half(Slot{1}, 0), old);
  EXPECT_FLOAT_EQ(play.round().speed(), 3.25F);
}

}  // namespace
}  // namespace crosstap::testing
