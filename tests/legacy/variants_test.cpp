// The earlier effects and ball scripts: channel orders, how long each effect lasts and how fast
// it goes, the spinners, the line bursts, the diamond burst's fragments, the fever run's clears
// and the piano rings.

#include <cmath>
#include <functional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include <glm/mat3x3.hpp>
#include <glm/trigonometric.hpp>

#include "engine/mesh.h"
#include "legacy/cyber_ball.h"
#include "legacy/digital_ball.h"
#include "legacy/digital_effects.h"
#include "legacy/legacy_round.h"
#include "legacy/line_bursts.h"
#include "legacy/piano_ball.h"
#include "legacy/piano_rings.h"
#include "support/bare_world.h"
#include "support/play.h"

namespace crosstap {
namespace {

TEST(EarlierColours, ChannelOrderRules) {
  struct Case {
    Colour slot;
    Colour ring;     // the earlier cyber ring tint
    Colour derived;  // the first-generation digital half
  };
  const float k = 75.0F / 255;
  const Case cases[] = {
      {{0.8F, 0.4F, 0.2F, 1}, {0.8F, 0.8F * k, 0.2F, 1}, {0.8F, 0.4F, 0.6F, 1}},
      // All six orders hold; the last, blue before red before green, decides.
      {{0.5F, 0.5F, 0.5F, 1}, {0.5F * k, 0.5F, 0.5F, 1}, {0.5F, 0.375F, 0.5F, 1}},
      {{0.1F, 0.3F, 0.9F, 1}, {0.1F, 0.9F * k, 0.9F, 1}, {0.675F, 0.3F, 0.9F, 1}},
  };
  for (const Case& c : cases) {
    const Colour ring = earlierRingColour(c.slot);
    const Colour derived = derivedDigitalColour(c.slot);
    EXPECT_FLOAT_EQ(ring.r, c.ring.r);
    EXPECT_FLOAT_EQ(ring.g, c.ring.g);
    EXPECT_FLOAT_EQ(ring.b, c.ring.b);
    EXPECT_FLOAT_EQ(derived.r, c.derived.r);
    EXPECT_FLOAT_EQ(derived.g, c.derived.g);
    EXPECT_FLOAT_EQ(derived.b, c.derived.b);
  }
}

// Each effect fades by frames and goes in the frame its alpha first falls below (or, for the
// stretch, to) zero; a slip of one step shows here and nowhere else.
TEST(EarlierEffects, LastTheirFrames) {
  struct Case {
    const char* what;
    std::function<std::unique_ptr<Behaviour>(GameState&)> make;
    int frames;
  };
  const Case cases[] = {
      {"stretch", [](GameState& g) { return std::make_unique<cybereffect>(g); }, 10},
      {"triangle", [](GameState& g) { return std::make_unique<triangle>(g); }, 101},
      {"fragment", [](GameState& g) { return std::make_unique<digitaleffect>(g); }, 40},
      {"ring 3", [](GameState& g) { return std::make_unique<pianohirogaru>(Slot{3}, g); }, 101},
      {"ring 8", [](GameState& g) { return std::make_unique<pianohirogaru>(Slot{8}, g); }, 101},
  };
  for (const Case& c : cases) {
    testing::BareWorld bare;
    GameState game;
    std::vector<std::unique_ptr<Behaviour>> list;
    list.push_back(c.make(game));
    const ObjectId id =
        bare.world.spawn({.name = c.what, .sprite = SpriteLook{}}, std::move(list)).id();
    bare.run(c.frames - 1);
    EXPECT_NE(bare.world.get(id), nullptr) << c.what;
    bare.run(1);
    EXPECT_EQ(bare.world.get(id), nullptr) << c.what;
  }
}

TEST(EarlierEffects, SpeedsAndCounts) {
  testing::BareWorld bare;
  GameState game;
  // Rings of slots 1 to 5 grow 0.05 a frame, the others 0.03; their depth stays 0.1.
  for (const auto& [ringSlot, growth] : {std::pair{Slot{5}, 0.05F}, {Slot{6}, 0.03F}}) {
    const Slot slot = ringSlot;  // a lambda may not capture a structured binding in every compiler
    Object& ring = bare.world.spawn({.name = "ring", .sprite = SpriteLook{}}, [&] {
      std::vector<std::unique_ptr<Behaviour>> b;
      b.push_back(std::make_unique<pianohirogaru>(slot, game));
      return b;
    }());
    const ObjectId id = ring.id();
    bare.run(50);
    const Object& grown = bare.world.at(id);
    EXPECT_NEAR(grown.transform.scale.x, 50 * growth, 1e-4F);
    EXPECT_FLOAT_EQ(grown.transform.scale.z, pianohirogaru::kStartScale);
  }

  // The diamond burst drops nothing until it is set off, then one copy a frame for 600 ms.
  Template drop;
  drop.def.name = "drop";
  Template* dropTemplate = &bare.world.addTemplate(drop);
  std::vector<std::unique_ptr<Behaviour>> b;
  b.push_back(std::make_unique<digitalclash>(dropTemplate, glm::vec2{0, 0}));
  auto* burst = bare.world.spawn({.name = "digitalclash"}, std::move(b)).find<digitalclash>();
  auto drops = [&] {
    int n = 0;
    bare.world.forEach([&](const Object& o) { n += o.name == "drop(Clone)" ? 1 : 0; });
    return n;
  };
  bare.run(10);
  EXPECT_EQ(drops(), 0);
  burst->balleight();
  bare.run(60);
  EXPECT_NEAR(drops(), 36, 1);
  // The points lie on the two diamonds, at multiples of half the step.
  const float s = 1;
  EXPECT_EQ(digitalclash::offset(2, s), glm::vec2(0, -1));
  EXPECT_EQ(digitalclash::offset(4, s), glm::vec2(1, 0));
  EXPECT_EQ(digitalclash::offset(14, s), glm::vec2(2, 0));
  EXPECT_EQ(digitalclash::offset(25, s), glm::vec2(-0.5F, -1.5F));
}

// rotatedigi turns about its own axes: after n frames its turn is its start turn followed by
// n times one frame's, not the sum of the angles; and the picture shows that turn.
TEST(EarlierSpinners, RotatedigiTurnsAboutItsOwnAxes) {
  testing::BareWorld bare;
  std::vector<std::unique_ptr<Behaviour>> b;
  b.push_back(std::make_unique<rotatedigi>());
  const glm::vec3 start{30, -20, 10};
  const ObjectId id =
      bare.world
          .spawn({.name = "rotatedigi", .transform = {.euler = start}, .sprite = SpriteLook{}},
                 std::move(b))
          .id();
  auto turn = [](glm::vec3 euler) { return glm::mat3(modelMatrix({0, 0, 0}, {1, 1, 1}, euler)); };
  const glm::mat3 first = turn(start);
  bare.run(1);
  const glm::mat3 perFrame = glm::transpose(first) * turn(bare.world.at(id).transform.euler);
  glm::mat3 expected = first * perFrame;
  constexpr int kFrames = 40;
  bare.run(kFrames);
  for (int i = 0; i < kFrames; ++i) expected = expected * perFrame;
  const glm::vec3 euler = bare.world.at(id).transform.euler;
  const glm::mat3 now = turn(euler);
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 3; ++r) EXPECT_NEAR(now[c][r], expected[c][r], 2e-3F) << c << r;
  }
  // One frame's turn is more than a degree and no more than six about each axis together.
  const float degrees =
      glm::degrees(std::acos((perFrame[0][0] + perFrame[1][1] + perFrame[2][2] - 1) / 2));
  EXPECT_GT(degrees, 1);
  EXPECT_LT(degrees, 6 * std::sqrt(3.0F) + 0.1F);

  const DrawList frame = bare.world.drawList();
  ASSERT_EQ(frame.world.size(), 1U);
  EXPECT_EQ(glm::vec3(frame.world[0].turnX, frame.world[0].turnY, frame.world[0].rotation), euler);
}

// Slot 1's line burst scatters its lines in one column, all at one angle; the other slots stack
// theirs on the press, scaled by the left edge's x, which mirrors them.
TEST(EarlierEffects, LineBurstsScatterOrStackTheirLines) {
  // The bare world's sounds are found from the root of the file system.
  const std::string kLineSound =
      std::string(CROSSTAP_SOURCE_DIR "/assets/sounds/cyber_clear.ogg").substr(1);
  testing::BareWorld bare;
  World& w = bare.world;
  GameState game;
  cyberclash::Lines lines{};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Template t;
    t.def.name = "clashno" + std::to_string(i + 1);
    t.def.sprite = SpriteLook{};
    lines[i] = &w.addTemplate(std::move(t));
  }
  const auto burstOf = [&](Slot slot) {
    std::vector<std::unique_ptr<Behaviour>> b;
    b.push_back(std::make_unique<cyberclash>(slot, game, lines, kLineSound));
    return w.spawn({.name = "cyberclash" + std::to_string(slot.number)}, std::move(b))
        .find<cyberclash>();
  };
  // The number of lines, drawn once a burst object, is 3 to 6.
  std::set<int> lengths;
  for (int i = 0; i < 200; ++i) {
    cyberclash* spare = burstOf(Slot{3});
    bare.run();
    lengths.insert(spare->linelength());
  }
  EXPECT_EQ(lengths, (std::set<int>{3, 4, 5, 6}));

  cyberclash* first = burstOf(Slot{1});
  cyberclash* second = burstOf(Slot{2});
  bare.run();
  const float r = w.camera().screenBottomRight().x;
  const float left = w.camera().screenTopLeft().x;
  const Colour colour{0.3F, 0.6F, 0.9F, 1};
  for (Slot slot : {Slot{1}, Slot{2}}) {
    game.legacy.cyberSlots[slot].colour = colour;
    game.legacy.cyberSlots[slot].aTapPoint = {1, -2, 10};
  }

  // Slot 1 draws its angle, its x and six ys whatever the number of lines.
  Random expected = bare.random;
  for (int i = 0; i < 8; ++i) expected.next();
  first->balleight();
  EXPECT_EQ(bare.random.next(), expected.next());
  const Object& lead = w.at(first->clash(0));
  for (int i = 0; i < first->linelength(); ++i) {
    const Object& line = w.at(first->clash(i));
    EXPECT_EQ(line.transform.position.x, lead.transform.position.x);
    EXPECT_LE(std::abs(line.transform.position.x - 1), r / 5);
    EXPECT_LE(std::abs(line.transform.position.y + 2), r / 5);
    EXPECT_EQ(line.transform.position.z, 1);
    EXPECT_EQ(line.transform.euler, lead.transform.euler);
    EXPECT_FLOAT_EQ(line.transform.scale.x, r / 100);
    EXPECT_EQ(line.sprite->colour, colour);
  }

  second->balleight();
  for (int i = 0; i < second->linelength(); ++i) {
    const Object& line = w.at(second->clash(i));
    EXPECT_EQ(line.transform.position, glm::vec3(1, -2, 1));
    EXPECT_EQ(line.transform.euler, glm::vec3(0, 0, 0));
    EXPECT_LT(line.transform.scale.x, 0) << "mirrored";
    EXPECT_FLOAT_EQ(line.transform.scale.y, left / 50);
  }
}

// A press on the effects stage sets the diamond burst off there: its fragments are squares
// turned 45 degrees into diamonds, R/10 to R/5 wide, in the colour the press gave slot 1.
TEST(EarlierEffects, TheDiamondBurstsFragmentsAreTurnedSquaresInSlotOnesColour) {
  testing::Play play("legacy_effects", 2);
  play.step();
  play.pressWorld({0.5F, 1.0F});
  play.step(6);
  const float r = play.world().camera().screenBottomRight().x;
  const Colour slot = play.state().legacy.digitalSlots[Slot{1}].colour.withAlpha(1);
  int fragments = 0;
  play.world().forEach([&](const Object& o) {
    if (o.name != "digitaleffect(Clone)") return;
    ++fragments;
    EXPECT_EQ(o.transform.euler, glm::vec3(0, 0, 45));
    EXPECT_GE(o.transform.scale.x, r / 10);
    EXPECT_LE(o.transform.scale.x, r / 5);
    EXPECT_EQ(o.sprite->colour.withAlpha(1), slot);
  });
  EXPECT_GE(fragments, 5);
  EXPECT_EQ(play.world().faults(), 0);
}

// A pair cleared by an earlier ball script in the fever run leaves its slot to the round, whose
// second wave then still runs and ends the fever.
TEST(EarlierClear, LeavesTheFeverRunItsSlot) {
  for (FeverState fever : {FeverState::Normal, FeverState::Run}) {
    RoundState round;
    round.feaver = fever;
    round.tamadraw[Slot{10}] = true;
    scoreEarlierClear(round, Slot{10});
    EXPECT_EQ(round.count, 1);
    EXPECT_EQ(round.tamadraw[Slot{10}], fever == FeverState::Run);
  }
}

}  // namespace
}  // namespace crosstap

namespace crosstap {
namespace {

// Every slot's ring: made at the slot's tap point at depth 1, from a template scaled to R/12
// in the slot's colour; then it starts small, in that colour, and grows by its slot's step while
// its depth keeps 0.1.
TEST(PianoRing, EverySlotsRingStandsAtThePressInItsColourAndSize) {
  for (Slot slot : kSlots) {
    const std::string what = "slot " + std::to_string(slot.number);
    testing::BareWorld bare;
    GameState game;
    Template ring;
    ring.def.name = "ring";
    ring.def.sprite = SpriteLook{};
    ring.behaviours.push_back(
        [slot, &game] { return std::make_unique<pianohirogaru>(slot, game); });
    Template& ringTemplate = bare.world.addTemplate(std::move(ring));
    auto& spawner = bare.world.add<pianoclash>(bare.world.spawn({.name = pianoClashName(slot)}),
                                               slot, game, &ringTemplate);
    bare.run();
    const Colour colour{0.9F, 0.1F * static_cast<float>(slot.number), 0.3F, 1};
    game.legacy.pianoSlots[slot].colour = colour;
    game.legacy.pianoSlots[slot].aTapPoint = {1.25F, -2.5F, -10};
    spawner.balleight();
    const float r = bare.world.camera().screenBottomRight().x;
    EXPECT_FLOAT_EQ(ringTemplate.def.transform.scale.x, r / 12) << what;
    EXPECT_EQ(ringTemplate.def.sprite->colour, colour) << what;
    bare.run();
    const Object& made = bare.world.byName("ring(Clone)");
    EXPECT_EQ(made.transform.position, glm::vec3(1.25F, -2.5F, 1)) << what;
    EXPECT_EQ(made.sprite->colour.withAlpha(1), colour) << what;
    EXPECT_NEAR(made.sprite->colour.a, 0.99F, 1e-5F) << what;
    const float growth = slot.number <= 5 ? 0.05F : 0.03F;
    EXPECT_FLOAT_EQ(made.transform.scale.x, growth) << what;
    EXPECT_FLOAT_EQ(made.transform.scale.y, growth) << what;
    EXPECT_FLOAT_EQ(made.transform.scale.z, 0.1F) << what;
  }
}

// In the piano round a clear leaves one ring at the press, in the cleared pair's colour.
TEST(PianoRing, AClearLeavesOneRingAtThePress) {
  testing::Play play("piano_main", 3);
  std::optional<Slot> hit;
  ASSERT_TRUE(play.runUntil([&] {
    for (Slot slot : kSlots) {
      const Object* h = play.find(pianoClone(slot, 1));
      const Object* v = play.find(pianoClone(slot, 2));
      if (h == nullptr || v == nullptr) continue;
      const glm::vec3 d = h->transform.position - v->transform.position;
      if (std::hypot(d.x, d.y) < 0.5F * h->collider->radius * h->transform.scale.x) hit = slot;
    }
    return hit.has_value();
  }));
  const glm::vec3 at = play.find(pianoClone(*hit, 1))->transform.position;
  const Colour colour = play.state().legacy.pianoSlots[*hit].colour;
  play.pressWorld({at.x, at.y});
  play.step();
  int rings = 0;
  play.world().forEach([&](const Object& o) {
    if (!o.name.starts_with("pianoring")) return;
    ++rings;
    EXPECT_EQ(o.name, "pianoring" + std::to_string(hit->number) + "(Clone)");
    EXPECT_NEAR(o.transform.position.x, at.x, 1e-3F);
    EXPECT_NEAR(o.transform.position.y, at.y, 1e-3F);
    EXPECT_EQ(o.transform.position.z, 1);
    EXPECT_EQ(o.sprite->colour.withAlpha(1), colour.withAlpha(1));
  });
  EXPECT_EQ(rings, 1);
  EXPECT_EQ(play.world().faults(), 0);
}

}  // namespace
}  // namespace crosstap
