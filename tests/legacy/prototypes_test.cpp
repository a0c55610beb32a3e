// The prototype rounds as played: the ten-slot round's speeds, schedule and rings, the
// three-slot rounds' slots and bursts, where each misses a pair, and placing pairs again.

#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "legacy/cyber_ball.h"
#include "legacy/legacy_round.h"
#include "legacy/ten_slot.h"
#include "legacy/three_slot.h"
#include "legacy/three_slot_ball.h"
#include "support/bare_world.h"
#include "support/play.h"

namespace crosstap {
namespace {

using testing::Play;

/// One prototype scene: how its halves are named and where its round keeps the score.
struct Prototype {
  const char* scene;
  std::function<std::string(Slot, int)> half;
  std::function<int&(GameState&)> score;
  int slots;
  friend void PrintTo(const Prototype& p, std::ostream* os) { *os << p.scene; }
};

const Prototype kTenSlot{"legacy_tenslot", names::halfClone,
                         [](GameState& g) -> int& { return g.legacy.cyber.count; }, 10};
const Prototype kCircle{"legacy_circle", names::halfClone,
                        [](GameState& g) -> int& { return g.legacy.circle.count; }, 3};
const Prototype kDegital{
    "legacy_degital",
    [](Slot slot, int half) { return cloneName(degitalnames::halfTemplate(slot, half)); },
    [](GameState& g) -> int& { return g.legacy.degital.count; }, 3};

/// A player in a prototype round: finds pairs by their names, taps the ones that overlap.
class Player {
 public:
  Player(const Prototype& prototype, std::uint64_t seed = 3)
      : prototype_(prototype), play_(prototype.scene, seed) {
    play_.step();  // the round starts and places its first pairs
  }

  Play& play() { return play_; }
  int score() { return prototype_.score(play_.state()); }
  Object* half(Slot slot, int which) { return play_.find(prototype_.half(slot, which)); }

  /// Whether the slot's halves lie well inside each other now.
  bool overlapping(Slot slot) {
    Object* h = half(slot, 1);
    Object* v = half(slot, 2);
    if (h == nullptr || v == nullptr) return false;
    const float dx = h->transform.position.x - v->transform.position.x;
    const float dy = h->transform.position.y - v->transform.position.y;
    const float reach = h->transform.scale.x * 0.5F + v->transform.scale.x * 0.5F;
    return dx * dx + dy * dy < reach * reach * 0.6F;
  }
  /// Runs until the slot's pair overlaps; false when it never does.
  bool runToOverlap(Slot slot, int limit = 60 * 20) {
    return play_.runUntil([&] { return overlapping(slot); }, limit);
  }
  void tap(Slot slot) {
    Object* h = half(slot, 1);
    ASSERT_NE(h, nullptr);
    play_.pressWorld({h->transform.position.x, h->transform.position.y});
  }
  /// Plays frames, tapping every overlapping pair but those of `spared`.
  void playWell(int frames, std::optional<Slot> spared = std::nullopt) {
    for (int i = 0; i < frames && play_.world().sceneName() == prototype_.scene; ++i) {
      for (int n = 1; n <= prototype_.slots; ++n) {
        if (Slot{n} != spared && overlapping(Slot{n})) {
          tap(Slot{n});
          break;
        }
      }
      play_.step();
    }
  }

 private:
  Prototype prototype_;
  Play play_;
};

// --- the ten-slot round ---------------------------------------------------------------------

TEST(LegacyTenSlot, SpeedTableKeepsItsIrregularRows) {
  struct Case {
    int slot;
    int count;
    float speed;
  };
  const Case cases[] = {
      {1, 0, 3.0F},   {2, 0, 3.1F},   {3, 0, 3.15F},  {4, 0, 3.2F},   {5, 0, 3.25F},
      {6, 0, 3.3F},   {7, 0, 3.35F},  {8, 0, 3.4F},   {9, 0, 3.45F},  {10, 0, 3.5F},
      {1, 22, 4.65F}, {1, 41, 4.65F}, {1, 42, 5.2F},  {1, 51, 5.2F},  {1, 90, 7.4F},
      {2, 13, 4.2F},  {2, 32, 4.2F},  {2, 33, 4.75F}, {2, 43, 5.3F},  {2, 53, 6.4F},
      {2, 62, 6.4F},  {2, 80, 7.5F},  {5, 60, 6.55F}, {6, 99, 6.05F}, {7, 47, 5.55F},
      {7, 48, 4.56F}, {7, 57, 4.56F}, {7, 58, 6.1F},  {10, 50, 5.7F}, {10, 51, 6.25F},
  };
  for (const Case& c : cases) {
    const Slot slot{c.slot};
    EXPECT_FLOAT_EQ(tenSlotSpeed(slot, c.count, kTenSlotSpeeds[slot].base), c.speed)
        << "slot " << c.slot << " at " << c.count;
  }
}

TEST(LegacyTenSlot, ScheduleShrinksThenHoldsItsGaps) {
  EXPECT_FLOAT_EQ(cybercreate::generationTime(1), 1.0F);
  EXPECT_FLOAT_EQ(cybercreate::generationTime(2), 1.99F);
  EXPECT_NEAR(cybercreate::generationTime(31), 26.35F, 1e-4F);
  EXPECT_NEAR(cybercreate::generationTime(32), 27.05F, 1e-4F);
  EXPECT_NEAR(cybercreate::generationTime(99), 73.95F, 1e-3F);

  // In the scene: slot 2's first pair comes in the first frame at 1 s, not before.
  Player player(kTenSlot);
  player.play().step(58);
  EXPECT_EQ(player.half(Slot{2}, 1), nullptr);
  player.play().step(2);
  EXPECT_NE(player.half(Slot{2}, 1), nullptr);
}

// Each new pair comes against the previous slot's on both axes and meets clear of its meeting
// point; the round's first pair moves at 3.0.
TEST(LegacyTenSlot, PairsComeAgainstThePreviousSlotsPair) {
  Player player(kTenSlot, 5);
  Play& play = player.play();
  auto& controller = play.world().behaviourOn<cybercreate>(names::kController);
  EXPECT_FLOAT_EQ(controller.speed(Slot{1}), cybercreate::kFirstSpeed);

  struct Spawn {
    Slot slot;
    glm::vec2 meeting;
    glm::vec2 heading;
  };
  std::vector<Spawn> spawns;
  PerSlot<ObjectId> seen;
  const auto record = [&] {
    for (Slot slot : kSlots) {
      const auto& en = controller.en(slot);
      if (en[0] == seen[slot] || play.world().get(en[0]) == nullptr) continue;
      seen[slot] = en[0];
      const glm::vec3 h = play.world().at(en[0]).transform.position;
      const glm::vec3 v = play.world().at(en[1]).transform.position;
      spawns.push_back({slot, {v.x, h.y}, {v.x > h.x ? 1.0F : -1.0F, h.y > v.y ? 1.0F : -1.0F}});
    }
  };
  record();
  for (int frame = 0; frame < 60 * 12 && play.world().sceneName() == "legacy_tenslot"; ++frame) {
    player.playWell(1);
    record();
  }
  ASSERT_GE(spawns.size(), 8U);
  for (std::size_t i = 1; i < spawns.size(); ++i) {
    const Spawn& previous = spawns[i - 1];
    const Spawn& now = spawns[i];
    ASSERT_EQ(now.slot.previous(), previous.slot);
    EXPECT_EQ(now.heading.x, -previous.heading.x) << "spawn " << i;
    EXPECT_EQ(now.heading.y, -previous.heading.y) << "spawn " << i;
    EXPECT_FALSE(std::abs(now.meeting.x - previous.meeting.x) < controller.scalesize() &&
                 std::abs(now.meeting.y - previous.meeting.y) < controller.scalesize())
        << "spawn " << i;
  }
  EXPECT_EQ(play.world().faults(), 0);
}

// Slot 1 wears the ring tint of its own colour; the other slots' rings take their slot colour.
TEST(LegacyTenSlot, RingsFollowTheirSlotColours) {
  Player player(kTenSlot);
  player.play().step(62);
  const auto ringOf = [&](Slot slot) {
    Object* ring = player.play().world().findChild(*player.half(slot, 1), "ring1");
    return ring->particles->settings.startColor;
  };
  const TenSlotState& round = player.play().state().legacy.cyber;
  EXPECT_EQ(ringOf(Slot{1}),
            earlierRingColour(round.slotColour[Slot{1}]).withAlpha(Cyberparsyoutotu1::kAlpha));
  EXPECT_EQ(ringOf(Slot{2}), round.slotColour[Slot{2}].withAlpha(Cyberparsyoutotu1::kAlpha));
}

// --- the three-slot rounds --------------------------------------------------------------------

TEST(LegacyThreeSlot, TiersGrowWithScoreAndScreenWidth) {
  struct Case {
    int slot;
    int count;
    std::optional<float> speed;  // world units a frame on a screen 1080 pixels wide
  };
  const Case cases[] = {
      {2, 0, 0.12F},           {2, 8, 0.12F},           {2, 9, 1080.0F / 8000},
      {2, 15, 1080.0F / 8000}, {2, 16, 1080.0F / 7000}, {2, 24, 0.18F},
      {2, 34, 0.216F},         {2, 46, 0.27F},          {3, 0, std::nullopt},
      {3, 15, std::nullopt},   {3, 16, 1080.0F / 7000}, {3, 45, 0.216F},
  };
  for (const Case& c : cases) {
    const auto speed = ThreeSlotController::tierSpeed(Slot{c.slot}, c.count, 1080);
    ASSERT_EQ(speed.has_value(), c.speed.has_value()) << "slot " << c.slot << " at " << c.count;
    if (speed) {
      EXPECT_FLOAT_EQ(*speed, *c.speed) << "slot " << c.slot << " at " << c.count;
    }
  }
}

// The first prototype's slots 2 and 3 hold their pairs outside the screen whatever the score.
TEST(LegacyThreeSlot, CircleMovesOnlySlotOne) {
  Player player(kCircle);
  const glm::vec3 second = player.half(Slot{2}, 1)->transform.position;
  const glm::vec3 third = player.half(Slot{3}, 2)->transform.position;
  while (player.score() < 3) {
    ASSERT_TRUE(player.runToOverlap(Slot{1}));
    player.tap(Slot{1});
    player.play().step();
  }
  player.play().step(120);
  EXPECT_EQ(player.half(Slot{2}, 1)->transform.position, second);
  EXPECT_EQ(player.half(Slot{3}, 2)->transform.position, third);
}

// Slot 2 joins above a score of 1 and slot 3 at 16; slot 1 then moves as fast a second as slot 2
// a frame; a slot 3 pair that goes too far is only taken away.
TEST(LegacyThreeSlot, DegitalSlotsJoinAsTheScoreGrows) {
  Player player(kDegital);
  Play& play = player.play();
  auto& controller = play.world().behaviourOn<ThreeSlotController>(names::kController);
  const float pixels = static_cast<float>(play.world().camera().screenWidth());
  const glm::vec3 second = player.half(Slot{2}, 1)->transform.position;
  ASSERT_TRUE(player.runToOverlap(Slot{1}));
  player.tap(Slot{1});
  play.step(2);
  EXPECT_EQ(player.score(), 1);
  EXPECT_EQ(player.half(Slot{2}, 1)->transform.position, second);

  const glm::vec3 third = player.half(Slot{3}, 1)->transform.position;
  ASSERT_TRUE(play.runUntil(
      [&] {
        player.playWell(1);
        return player.score() >= 10;
      },
      60 * 120));
  EXPECT_NE(player.half(Slot{2}, 1)->transform.position, second);
  EXPECT_EQ(player.half(Slot{3}, 1)->transform.position, third);
  EXPECT_FLOAT_EQ(controller.speed(Slot{1}), pixels / 8000 * 60);

  ASSERT_TRUE(play.runUntil(
      [&] {
        player.playWell(1, Slot{3});
        return player.score() >= 16;
      },
      60 * 120));
  ASSERT_TRUE(play.runUntil(
      [&] {
        player.playWell(1, Slot{3});
        return player.half(Slot{3}, 1) == nullptr;
      },
      60 * 60));
  EXPECT_TRUE(play.state().legacy.degital.destroy[2]);
  EXPECT_EQ(play.world().sceneName(), "legacy_degital");
  EXPECT_EQ(play.world().faults(), 0);
}

// The burst of a clear shows the cleared pair's colour, not the new pair's, and slot 1's stays
// within R/10 of the press.
TEST(LegacyThreeSlot, BurstTakesTheClearedPairsColour) {
  Player player(kDegital);
  Play& play = player.play();
  ASSERT_TRUE(player.runToOverlap(Slot{1}));
  const Colour cleared = play.state().legacy.degitalSlots[0].colour;
  player.tap(Slot{1});
  const glm::vec3 press = player.half(Slot{1}, 1)->transform.position;
  play.step(30);
  ASSERT_NE(play.state().legacy.degitalSlots[0].colour, cleared);
  const float reach = play.world().camera().screenBottomRight().x / 10;
  int fragments = 0;
  play.world().forEach([&](const Object& o) {
    if (!o.name.starts_with("clashno")) return;
    ++fragments;
    EXPECT_EQ(o.sprite->colour.withAlpha(1), cleared);
    EXPECT_LE(std::abs(o.transform.position.x - press.x), reach + 1e-4F);
    EXPECT_LE(std::abs(o.transform.position.y - press.y), reach + 1e-4F);
  });
  EXPECT_GE(fragments, 2);
}

// A burst makes its copies for 51 frames; a slot 1 fragment fades over 101 frames, the others'
// over 20.
TEST(LegacyThreeSlot, BurstsAndFragmentsLastTheirFrames) {
  testing::BareWorld bare;
  GameState game;
  Template piece;
  piece.def.name = "piece";
  piece.def.sprite = SpriteLook{};
  Template* one = &bare.world.addTemplate(piece);
  Template* two = &bare.world.addTemplate(piece);
  auto& burst = bare.world.add<degitalclash>(bare.world.spawn({.name = "degitalclash2"}), Slot{2},
                                             game, one, two);
  bare.run();
  burst.balleight();
  bare.run(60);
  int copies = 0;
  bare.world.forEach([&](const Object& o) { copies += o.name == "piece(Clone)" ? 1 : 0; });
  EXPECT_EQ(copies, 2 + 51 * 2);
  EXPECT_FALSE(burst.running());

  struct Case {
    int slot;
    int frames;  // the frame step in which it goes
  };
  for (const Case c : {Case{1, 101}, Case{2, 20}, Case{3, 20}}) {
    Object& fragment = bare.world.spawn({.name = "fragment", .sprite = SpriteLook{}});
    const ObjectId id = fragment.id();
    bare.world.add<degital>(fragment, Slot{c.slot}, game);
    bare.run(c.frames - 1);
    EXPECT_NE(bare.world.get(id), nullptr) << "slot " << c.slot;
    bare.run();
    EXPECT_EQ(bare.world.get(id), nullptr) << "slot " << c.slot;
  }
}

}  // namespace
}  // namespace crosstap

namespace crosstap {
namespace {

// --- where each controller misses a pair --------------------------------------------------------

/// Whether a horizontal half at `x`, on its way `dir`, of a pair meeting at `meetX`, starts a
/// frame past the controller's mark; `r` is the screen's half width.
using Mark = std::function<bool(float x, float dir, float meetX, float r)>;

// The ten-slot round misses a pair a screen width past the far edge; the three-slot rounds miss
// slot 1 at the far edge, and slots 2 and 3 at the left edge or, going right, as far past their
// meeting point as it lies right of the left edge.
bool tenSlotMark(float x, float dir, float /*meetX*/, float r) {
  return dir > 0 ? x >= 2 * r : x <= -2 * r;
}
bool threeSlotFirstMark(float x, float dir, float /*meetX*/, float r) {
  return dir > 0 ? x >= r : x <= -r;
}
bool threeSlotLaterMark(float x, float dir, float meetX, float r) {
  return dir > 0 ? x >= 2 * meetX + r : x <= -r;
}

struct MissCase {
  const Prototype* prototype;
  Slot slot;
  Mark mark;
  float way;       // the missed pair moves right (1) or left (-1), or either way (0)
  int frames;      // from the first frame that starts past the mark to the frame the pair goes
  bool endsRound;  // or only the pair goes
};

// Every other slot's pairs are cleared, so that the slot in question is the one that goes too
// far; where a way is asked for, so is each of its pairs that goes the other way. Slots 1 and 2
// of the ten-slot round test the distance of this frame; the others test that of the frame
// before, and go a frame later.
TEST(EarlierControllers, EachMissesAPairAtItsMarkAndFrame) {
  const MissCase cases[] = {
      {&kTenSlot, Slot{1}, tenSlotMark, 0, 1, true},
      {&kTenSlot, Slot{3}, tenSlotMark, 0, 2, true},
      {&kCircle, Slot{1}, threeSlotFirstMark, 0, 2, true},
      {&kDegital, Slot{1}, threeSlotFirstMark, 0, 2, true},
      {&kDegital, Slot{2}, threeSlotLaterMark, 1, 2, true},
      {&kDegital, Slot{2}, threeSlotLaterMark, -1, 2, true},
      {&kDegital, Slot{3}, threeSlotLaterMark, 1, 2, false},
      {&kDegital, Slot{3}, threeSlotLaterMark, -1, 2, false},
  };
  for (const MissCase& c : cases) {
    const std::string what = std::string(c.prototype->scene) + " slot " +
                             std::to_string(c.slot.number) +
                             (c.way > 0   ? " going right"
                              : c.way < 0 ? " going left"
                                          : "");
    Player player(*c.prototype);
    Play& play = player.play();
    const float r = play.world().camera().screenBottomRight().x;
    ObjectId tracked;
    float lastX = 0;
    float dir = 0;  // unknown until the half has moved
    bool past = false;
    for (int frame = 0; frame < 60 * 150 && !past; ++frame) {
      ASSERT_EQ(play.world().sceneName(), c.prototype->scene)
          << what << ": another pair went first";
      if (Object* h = player.half(c.slot, 1)) {
        const float x = h->transform.position.x;
        if (h->id() != tracked) {
          tracked = h->id();
          dir = 0;
        } else if (x != lastX) {
          dir = x > lastX ? 1.0F : -1.0F;
        }
        lastX = x;
        past = dir != 0 && (c.way == 0 || dir == c.way) &&
               c.mark(x, dir, player.half(c.slot, 2)->transform.position.x, r);
      }
      const bool otherWay = c.way != 0 && dir != 0 && dir != c.way;
      if (!past) player.playWell(1, otherWay ? std::nullopt : std::optional{c.slot});
    }
    ASSERT_TRUE(past) << what;
    for (int frame = 1; frame < c.frames; ++frame) {
      player.playWell(1, c.slot);
      ASSERT_NE(play.world().get(tracked), nullptr) << what << ": gone a frame early";
    }
    player.playWell(1, c.slot);
    if (c.endsRound) {
      EXPECT_EQ(play.world().sceneName(), kGameOverScene) << what;
    } else {
      EXPECT_EQ(play.world().sceneName(), c.prototype->scene) << what;
      EXPECT_EQ(play.world().get(tracked), nullptr) << what;
      EXPECT_NE(player.half(Slot{1}, 1), nullptr) << what << ": the other pairs stay";
    }
    EXPECT_EQ(play.world().faults(), 0) << what;
  }
}

// --- placing pairs outside the schedule ------------------------------------------------------

// Slot 1 placed again before slot 2 has had a pair keeps its meeting point; after slot 2's pair
// it draws a new one.
TEST(LegacyTenSlot, SlotOnePlacedAgainKeepsItsMeetingPointUntilSlotTwoHasAPair) {
  Player player(kTenSlot);
  Play& play = player.play();
  auto& controller = play.world().behaviourOn<cybercreate>(names::kController);
  const glm::vec2 meeting = controller.meetingPoint(Slot{1});
  const ObjectId earlier = controller.en(Slot{1})[0];
  controller.tamaseisei();
  ASSERT_NE(controller.en(Slot{1})[0], earlier);
  EXPECT_EQ(controller.meetingPoint(Slot{1}), meeting);
  EXPECT_EQ(play.world().at(controller.en(Slot{1})[0]).transform.position.y, meeting.y);
  EXPECT_EQ(play.world().at(controller.en(Slot{1})[1]).transform.position.x, meeting.x);

  ASSERT_TRUE(play.runUntil([&] { return player.half(Slot{2}, 1) != nullptr; }, 70));
  controller.tamaseisei();
  EXPECT_NE(controller.meetingPoint(Slot{1}), meeting);
  EXPECT_EQ(play.world().faults(), 0);
}

TEST(LegacyThreeSlot, PlacingAllSlotsGivesEachANewPair) {
  Player player(kDegital);
  Play& play = player.play();
  auto& controller = play.world().behaviourOn<ThreeSlotController>(names::kController);
  std::vector<ObjectId> before;
  for (int n = 1; n <= 3; ++n) before.push_back(controller.en(Slot{n})[0]);
  controller.tamaseisei();
  play.step();
  for (int n = 1; n <= 3; ++n) {
    const ObjectId now = controller.en(Slot{n})[0];
    EXPECT_NE(now, before[static_cast<std::size_t>(n - 1)]) << "slot " << n;
    EXPECT_NE(play.world().get(now), nullptr) << "slot " << n;
  }
  EXPECT_EQ(play.world().faults(), 0);
}

}  // namespace
}  // namespace crosstap
