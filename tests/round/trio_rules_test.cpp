// What the cyber, digital and neon rounds do their own way: the first pair's speed, halves
// turned to face their way, a colour drawn for every pair, the fever's end with its object and
// hold, cyber's counting ring, neon's background and the counted starts.

#include <unordered_map>

#include "round/rules.h"
#include "scenes/services.h"
#include "support/play.h"

namespace crosstap::testing {
namespace {

struct TrioScene {
  Theme theme;
  const char* play;
};

const TrioScene kTrio[] = {
    {Theme::Cyber, "Main_cyber3"}, {Theme::Digital, "Main_digital3"}, {Theme::Neon, "Main_neon"}};

class TrioRound : public ::testing::TestWithParam<TrioScene> {};

void PrintTo(const TrioScene& row, std::ostream* out) { *out << row.play; }

std::string nameOf(const ::testing::TestParamInfo<TrioScene>& info) {
  return std::string(info.param.play);
}

TEST_P(TrioRound, FirstPairMovesAtThreeAndLeavesTheSpeedAlone) {
  Play play(GetParam().play);
  play.step();
  Object* h = play.half(Slot{1}, 1);
  Object* v = play.half(Slot{1}, 2);
  ASSERT_TRUE(h != nullptr && v != nullptr);
  const glm::vec3 h0 = h->transform.position;
  const glm::vec3 v0 = v->transform.position;
  play.step();
  EXPECT_NEAR(std::abs(h->transform.position.x - h0.x) * 60, 3.0F, 1e-3F);
  EXPECT_NEAR(std::abs(v->transform.position.y - v0.y) * 60, 3.0F, 1e-3F);
  EXPECT_FLOAT_EQ(play.round().speed(), 3.2F);
  ASSERT_TRUE(play.runUntil([&] { return play.rounds().tamadraw[Slot{2}]; }));
  EXPECT_FLOAT_EQ(play.round().speed(), 3.25F);
}

TEST_P(TrioRound, EveryHalfFacesTheWayItMovesAndEveryPairHasItsOwnColour) {
  Play play(GetParam().play, 4);
  std::vector<Colour> colours;
  for (int frame = 0; frame < 60 * 12; ++frame) {
    // Where each half was, by the half itself: a slot may get a new pair in a frame.
    std::unordered_map<ObjectId, glm::vec3> before;
    play.world().forEach([&](const Object& o) { before[o.id()] = o.transform.position; });
    play.playPerfectly();
    for (Slot slot : kSlots) {
      Object* h = play.half(slot, 1);
      Object* v = play.half(slot, 2);
      if (h == nullptr || v == nullptr || !play.rounds().tamadraw[slot]) continue;
      const auto hb = before.find(h->id());
      const auto vb = before.find(v->id());
      if (hb == before.end() || vb == before.end()) continue;  // just made
      const float dx = h->transform.position.x - hb->second.x;
      const float dy = v->transform.position.y - vb->second.y;
      if (dx == 0 || dy == 0) continue;  // just made
      EXPECT_FLOAT_EQ(h->transform.euler.z, dx > 0 ? 90.0F : 270.0F) << "slot " << slot.number;
      EXPECT_FLOAT_EQ(v->transform.euler.z, dy > 0 ? 180.0F : 0.0F) << "slot " << slot.number;
      // The ball script took the colour the round drew for this pair.
      EXPECT_EQ(play.state().ballSlot(GetParam().theme, slot).colour,
                play.rounds().slotColour[slot]);
    }
    for (Slot slot : kSlots) {
      const Colour& c = play.rounds().slotColour[slot];
      if (colours.empty() || !(colours.back() == c)) colours.push_back(c);
    }
  }
  EXPECT_GT(colours.size(), 15U) << "a fresh colour for each pair";
  EXPECT_EQ(play.world().faults(), 0);
}

TEST_P(TrioRound, FeverEndShowsItsObjectForASecondAndPlayResumesThreeSecondsAfterTheLastClear) {
  Play play(GetParam().play, 3);
  ASSERT_TRUE(play.runToFeverOverlap());
  const int before = play.rounds().count;
  play.pressWorld(*play.feverOverlap());
  play.step();
  int intro = 0;
  bool ringDuringRun = false;
  ASSERT_TRUE(play.runUntil(
      [&] {
        if (play.rounds().feaver == FeverState::Intro) ++intro;
        return play.rounds().feaver == FeverState::Run;
      },
      300));
  ringDuringRun = play.find("clashfeaverball(Clone)") != nullptr;
  if (GetParam().theme == Theme::Cyber) {
    EXPECT_EQ(intro, 125) << "the cyber ring counts 125 frames";
    play.step();
    EXPECT_FALSE(play.find("clashfeaverball(Clone)")) << "it goes as the run starts";
  } else {
    EXPECT_TRUE(ringDuringRun);
  }
  ASSERT_TRUE(play.runUntil([&] { return play.rounds().count == before + 21; }, 60 * 5));
  const std::string feverEnd = themeStem(GetParam().theme) + "feaverendmoto(Clone)";
  int framesToObject = 0;
  ASSERT_TRUE(play.runUntil([&] { return ++framesToObject, play.find(feverEnd) != nullptr; }, 200));
  EXPECT_NEAR(framesToObject, 120, 2) << "two seconds after the last clear";
  EXPECT_FALSE(play.find("clashfeaverball(Clone)"));
  int held = 0;
  ASSERT_TRUE(
      play.runUntil([&] { return ++held, play.rounds().feaver == FeverState::Normal; }, 120));
  EXPECT_NEAR(held, 60, 2) << "normal play a second later";
  play.step();
  EXPECT_FALSE(play.find(feverEnd));
  EXPECT_EQ(play.world().faults(), 0);
}

TEST_P(TrioRound, SlotOnesFeverPairIsNotTurnedAndAnotherSlotsIs) {
  {
    // The fever pair an earlier round left in slot 1 is this round's first pair.
    Play play(GetParam().play);
    play.rounds().feaverappear.values.fill(0);
    play.rounds().feaverappear[Slot{1}] = 1;
    play.step(3);
    Object* h = play.find("feaverball1(Clone)");
    Object* v = play.find("feaverball2(Clone)");
    ASSERT_TRUE(h != nullptr && v != nullptr);
    EXPECT_FLOAT_EQ(h->transform.euler.z, 0);
    EXPECT_FLOAT_EQ(v->transform.euler.z, 0);
  }
  Play play(GetParam().play, 9);
  ASSERT_TRUE(play.runToFeverOverlap());
  Slot fever{1};
  for (Slot slot : kSlots) {
    if (play.rounds().tamadraw[slot] && play.rounds().feaverappear[slot] == 1) fever = slot;
  }
  ASSERT_NE(fever, Slot{1});
  Object* h = play.find("feaverball1(Clone)");
  Object* v = play.find("feaverball2(Clone)");
  const glm::vec2 meeting = play.round().meetingPoint(fever);
  // Each half comes from the side away from the way it moves, and faces its way.
  EXPECT_FLOAT_EQ(h->transform.euler.z, h->transform.position.x < meeting.x ? 90.0F : 270.0F);
  EXPECT_FLOAT_EQ(v->transform.euler.z, v->transform.position.y < meeting.y ? 180.0F : 0.0F);
}

INSTANTIATE_TEST_SUITE_P(Themes, TrioRound, ::testing::ValuesIn(kTrio), nameOf);

TEST(TrioRound, NeonPutsOutItsBackgroundAtTheGameOver) {
  Play play("Main_neon");
  play.step();
  ASSERT_TRUE(play.find("neonback"));
  ASSERT_TRUE(play.runUntil([&] { return !play.find("circlegenerate"); }, 60 * 60));
  EXPECT_FALSE(play.find("neonback"));
}

TEST(TrioRound, CyberAndDigitalCountEveryStartOfTheirRoundNeonNone) {
  const std::pair<const char*, const char*> counted[] = {{"Main_cyber3", "cyberplaycount"},
                                                         {"Main_digital3", "digitalplaycount"}};
  for (const auto& [scene, key] : counted) {
    Play play(scene);
    play.step();
    EXPECT_EQ(play.prefs().getInt(key), 1) << scene;
    // The reload of a continued game starts the round again, and counts again.
    play.world().loadScene(scene);
    play.step(2);
    EXPECT_EQ(play.prefs().getInt(key), 2) << scene;
  }
  Play neon("Main_neon");
  neon.step();
  EXPECT_FALSE(neon.prefs().has("neonplaycount"));
}

}  // namespace
}  // namespace crosstap::testing
