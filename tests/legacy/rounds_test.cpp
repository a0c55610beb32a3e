// Every round of the earlier play code, from one table: a tap on an overlapping pair scores one
// point however many of the pair's scripts judge it, and the first miss shows that score on the
// game-over screen, from which a press leads to the title.

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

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
  std::function<std::string(Slot, int)> half;         // the clone name of a slot's half
  std::function<int(GameState&)> score;               // where the round keeps its score
  std::function<bool(World&, const Object&)> marked;  // the half shows its overlap cue
  friend void PrintTo(const EarlierRound& r, std::ostream* os) { *os << r.scene; }
};

int popScore(GameState& game) { return game.round(Theme::Pop).count; }

bool black(World& /*world*/, const Object& half) {
  return half.sprite->colour.withAlpha(1) == kBlack;
}
/// Whether each named part is on, and each part named after a '!' off.
std::function<bool(World&, const Object&)> partsShown(const std::vector<std::string>& parts) {
  return [parts](World& world, const Object& half) {
    for (const std::string& part : parts) {
      const bool off = part.starts_with('!');
      const Object* found = world.findChild(half, off ? part.substr(1) : part);
      if (found == nullptr || found->active == off) return false;
    }
    return true;
  };
}
bool cyberWhite(World& world, const Object& half) {
  for (const char* part : {"cyber1", "cyber2", "cyber3"}) {
    if (world.findChild(half, part)->sprite->colour != kWhite) return false;
  }
  return true;
}

const EarlierRound kRounds[] = {
    {"legacy_tenslot", names::halfClone, [](GameState& g) { return g.legacy.cyber.count; },
     partsShown({"mark"})},
    {"legacy_circle", names::halfClone, [](GameState& g) { return g.legacy.circle.count; }, black},
    {"legacy_degital",
     [](Slot slot, int half) { return cloneName(degitalnames::halfTemplate(slot, half)); },
     [](GameState& g) { return g.legacy.degital.count; }, black},
    {"legacy_cyber", names::halfClone, popScore, cyberWhite},
    {"legacy_digital1", names::halfClone, popScore,
     partsShown({"ring3", "ring4", "!ring1", "!ring2"})},
    {"legacy_digital2", names::halfClone,
     [](GameState& g) { return g.round(Theme::Digital).count; }, partsShown({"shiro", "!circle"})},
    {"piano_main", pianoClone, popScore, black},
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

// Played with no press in the overlap: every half shows its cue while its pair lies well inside
// each other and not while it lies well apart, and a press on a half of a pair apart clears
// nothing.
TEST_P(EarlierRoundTest, CueFollowsTheOverlapAndAPressApartClearsNothing) {
  const EarlierRound& round = GetParam();
  Play play(round.scene, 5);
  const float r = play.world().camera().screenBottomRight().x;
  const float top = play.world().camera().screenTopLeft().y;
  int markedSeen = 0;
  int apartSeen = 0;
  bool pressed = false;
  for (int frame = 0; frame < 60 * 12 && play.world().sceneName() == round.scene; ++frame) {
    std::vector<const Object*> all;
    for (Slot slot : kSlots) {
      for (int n = 1; n <= 2; ++n) {
        if (const Object* half = play.find(round.half(slot, n))) all.push_back(half);
      }
    }
    std::optional<glm::vec2> press;
    for (Slot slot : kSlots) {
      Object* h = play.find(round.half(slot, 1));
      Object* v = play.find(round.half(slot, 2));
      if (h == nullptr || v == nullptr) continue;
      const float reach =
          h->collider->radius * h->transform.scale.x + v->collider->radius * v->transform.scale.x;
      const glm::vec2 at{h->transform.position.x, h->transform.position.y};
      const float apart =
          glm::length(at - glm::vec2{v->transform.position.x, v->transform.position.y});
      if (apart < 0.6F * reach) {
        ++markedSeen;
        EXPECT_TRUE(round.marked(play.world(), *h)) << "slot " << slot.number;
        EXPECT_TRUE(round.marked(play.world(), *v)) << "slot " << slot.number;
      } else if (apart > 1.3F * reach) {
        ++apartSeen;
        EXPECT_FALSE(round.marked(play.world(), *h)) << "slot " << slot.number;
        EXPECT_FALSE(round.marked(play.world(), *v)) << "slot " << slot.number;
        // A half on the screen with no other pair's half near it.
        const bool alone = std::all_of(all.begin(), all.end(), [&](const Object* o) {
          return o == h || o == v ||
                 glm::length(at - glm::vec2{o->transform.position.x, o->transform.position.y}) >
                     1.3F * reach;
        });
        if (!pressed && alone && std::abs(at.x) < r - 0.3F && std::abs(at.y) < top - 0.3F) {
          press = at;
        }
      }
    }
    if (press) {
      const int before = round.score(play.state());
      const std::size_t halves = all.size();
      play.pressWorld(*press);
      play.step();
      pressed = true;
      EXPECT_EQ(round.score(play.state()), before) << "a press apart scored";
      std::size_t after = 0;
      for (Slot slot : kSlots) {
        for (int n = 1; n <= 2; ++n) after += play.find(round.half(slot, n)) != nullptr ? 1 : 0;
      }
      EXPECT_GE(after, halves) << "a press apart took a pair";
      continue;
    }
    play.step();
  }
  EXPECT_GT(markedSeen, 0);
  EXPECT_GT(apartSeen, 0);
  EXPECT_TRUE(pressed);
  EXPECT_EQ(play.world().faults(), 0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, EarlierRoundTest, ::testing::ValuesIn(kRounds),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace crosstap

namespace crosstap {
namespace {

/// The earlier rounds that play on the one round, and whose state they keep.
const std::pair<const char*, Theme> kOneRoundScenes[] = {{"legacy_cyber", Theme::Pop},
                                                         {"legacy_digital1", Theme::Pop},
                                                         {"legacy_digital2", Theme::Digital},
                                                         {"piano_main", Theme::Pop}};

/// Clears whatever normal pair overlaps, by the round's own handles, whatever the halves are
/// named; the fever pair is left alone.
void clearOverlaps(Play& play, RoundState& round) {
  for (Slot slot : kSlots) {
    if (!round.tamadraw[slot] || round.feaverappear[slot] == 1) continue;
    const Object* h = play.world().get(play.round().half(slot, 0));
    const Object* v = play.world().get(play.round().half(slot, 1));
    if (h == nullptr || v == nullptr) continue;
    const float reach = h->collider->radius * h->transform.scale.x;
    const glm::vec2 at{h->transform.position.x, h->transform.position.y};
    if (glm::length(at - glm::vec2{v->transform.position.x, v->transform.position.y}) < reach) {
      play.pressWorld(at);
      return;
    }
  }
}

// A pair and the fever pair of a later slot that both go too far in one frame end the round
// once: the game over lets every slot go, the fever pair's too, so the fever pair's move later
// in that frame finds no live slot.
TEST(EarlierRounds, APairAndALaterFeverPairPastTheirMarkInOneFrameEndTheRoundOnce) {
  for (const auto& [scene, theme] : kOneRoundScenes) {
    Play play(scene, 3);
    RoundState& round = play.state().round(theme);
    std::optional<std::pair<Slot, Slot>> found;  // a normal pair's slot, and the fever pair's
    ASSERT_TRUE(play.runUntil(
        [&] {
          clearOverlaps(play, round);
          for (Slot fever : kSlots) {
            if (!round.tamadraw[fever] || round.feaverappear[fever] != 1) continue;
            for (Slot normal : kSlots) {
              if (normal.number < fever.number && round.tamadraw[normal] &&
                  round.feaverappear[normal] != 1) {
                found = {normal, fever};
              }
            }
          }
          return found.has_value() && round.feaver == FeverState::Normal;
        },
        60 * 240))
        << scene;
    // Both horizontal halves far past any mark before the round's next move.
    for (Slot slot : {found->first, found->second}) {
      play.world().at(play.round().half(slot, 0)).transform.position.x = 1000;
    }
    play.step();
    int misses = 0;
    for (Slot slot : kSlots) misses += round.over[slot] ? 1 : 0;
    EXPECT_EQ(misses, 1) << scene;
    for (Slot slot : kSlots) EXPECT_FALSE(round.tamadraw[slot]) << scene;
    ASSERT_TRUE(play.runUntil([&] { return play.world().sceneName() == kGameOverScene; }, 60))
        << scene;
    EXPECT_EQ(play.world().faults(), 0) << scene;
  }
}

// A press that catches the fever pair in the very frame a pair goes too far catches nothing:
// the game over has taken the fever pair, and the round is over.
TEST(EarlierRounds, AFeverPairPressedInTheFrameOfTheGameOverIsCaughtNoMore) {
  for (const auto& [scene, theme] : kOneRoundScenes) {
    Play play(scene, 3);
    RoundState& round = play.state().round(theme);
    std::optional<Slot> normal;
    std::optional<glm::vec2> fever;
    ASSERT_TRUE(play.runUntil(
        [&] {
          normal.reset();
          for (Slot slot : kSlots) {
            if (round.tamadraw[slot] && round.feaverappear[slot] != 1) normal = slot;
          }
          fever = play.feverOverlap();
          if (normal && fever && round.feaver == FeverState::Normal) return true;
          clearOverlaps(play, round);
          return false;
        },
        60 * 240))
        << scene;
    play.world().at(play.round().half(*normal, 0)).transform.position.x = 1000;
    play.pressWorld(*fever);
    play.step();
    EXPECT_EQ(round.feaver, FeverState::Normal) << scene;
    EXPECT_TRUE(round.over[*normal]) << scene;
    EXPECT_EQ(play.world().faults(), 0) << scene;
    ASSERT_TRUE(play.runUntil([&] { return play.world().sceneName() == kGameOverScene; }, 60))
        << scene;
  }
}

// The earlier rounds play their theme's music but count no start: the counts time the review
// prompts of the live rounds.
TEST(EarlierRounds, PlayTheirThemesMusicAndCountNoStart) {
  const std::pair<const char*, const char*> cases[] = {
      {"legacy_cyber", "music/cyber_play.ogg"},
      {"legacy_digital1", "music/digital_play.ogg"},
      {"legacy_digital2", "music/digital_play.ogg"},
      {"legacy_glass", "music/glass_play.ogg"},
  };
  for (const auto& [scene, music] : cases) {
    Play play(scene);
    play.step(2);
    for (const char* key : {"cyberplaycount", "digitalplaycount", "glassplaycount"}) {
      EXPECT_FALSE(play.prefs().has(key)) << scene << " counted " << key;
    }
    const auto loops = play.game().audio().playingLoops();
    EXPECT_NE(std::find(loops.begin(), loops.end(), music), loops.end()) << scene;
  }
}

}  // namespace
}  // namespace crosstap
