// Every round of the earlier play code, from one table: a tap on an overlapping pair scores one
// point however many of the pair's scripts judge it, and the first miss shows that score on the
// game-over screen, from which a press leads to the title.

#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "legacy/legacy_round.h"
#include "legacy/piano_ball.h"
#include "legacy/three_slot_ball.h"
#include "support/play.h"

namespace crosstap {
namespace {

using testing::Play;

struct EarlierRound {
  const char* scene;
  std::function<std::string(Slot, int)> half;  // the clone name of a slot's half
  std::function<int(GameState&)> score;        // where the round keeps its score
  friend void PrintTo(const EarlierRound& r, std::ostream* os) { *os << r.scene; }
};

int popScore(GameState& game) { return game.round(Theme::Pop).count; }

const EarlierRound kRounds[] = {
    {"legacy_tenslot", names::halfClone, [](GameState& g) { return g.legacy.cyber.count; }},
    {"legacy_circle", names::halfClone, [](GameState& g) { return g.legacy.circle.count; }},
    {"legacy_degital", degitalnames::halfClone,
     [](GameState& g) { return g.legacy.degital.count; }},
    {"legacy_cyber", names::halfClone, popScore},
    {"legacy_digital1", names::halfClone, popScore},
    {"legacy_digital2", names::halfClone,
     [](GameState& g) { return g.round(Theme::Digital).count; }},
    {"piano_main", pianoClone, popScore},
};

class EarlierRoundTest : public ::testing::TestWithParam<EarlierRound> {};

TEST_P(EarlierRoundTest, ScoresOnceAClearAndEndsInGameOver) {
  const EarlierRound& round = GetParam();
  Play play(round.scene, 3);
  play.prefs().setInt("glassrelease", 1);  // the title shows no unlock on the way back
  auto halves = [&](Slot slot) {
    return std::pair{play.find(round.half(slot, 1)), play.find(round.half(slot, 2))};
  };
  auto overlapping = [&](Slot slot) {
    auto [h, v] = halves(slot);
    if (h == nullptr || v == nullptr) return false;
    const float radius = h->collider ? h->collider->radius : 0.5F;
    const float reach = 2 * radius * h->transform.scale.x;
    const float dx = h->transform.position.x - v->transform.position.x;
    const float dy = h->transform.position.y - v->transform.position.y;
    return dx * dx + dy * dy < reach * reach * 0.5F;
  };
  std::optional<Slot> hit;
  ASSERT_TRUE(play.runUntil([&] {
    for (Slot slot : kSlots) {
      if (overlapping(slot)) hit = slot;
    }
    return hit.has_value();
  }));
  play.step(2);  // the overlap has begun for both halves
  Object* half = play.find(round.half(*hit, 1));
  ASSERT_NE(half, nullptr);
  const ObjectId pressed = half->id();
  play.pressWorld({half->transform.position.x, half->transform.position.y});
  play.step(2);
  EXPECT_EQ(round.score(play.state()), 1);
  EXPECT_EQ(play.world().get(pressed), nullptr) << "the pair is gone";
  EXPECT_EQ(play.find(names::kScoreObject)->text->text, "1");

  ASSERT_TRUE(play.runUntil([&] { return play.world().sceneName() == kGameOverScene; }, 60 * 60));
  play.step();
  EXPECT_EQ(play.state().legacy.lastScore, 1);
  EXPECT_EQ(play.find(names::kScoreObject)->text->text, "1");
  play.pressWorld({0, 0});
  play.step(2);
  EXPECT_EQ(play.world().sceneName(), "STARTpop");
  EXPECT_EQ(play.world().faults(), 0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, EarlierRoundTest, ::testing::ValuesIn(kRounds),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace crosstap
