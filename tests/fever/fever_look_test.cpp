// What each theme's fever shows, played in its own play scene: the mark while the fever halves
// overlap and after they part, the ring that grows from the catching press and starts the run
// once, pop's ring breaking with its sound as the fever ends, and the trail dots a glass fever
// gem can drop.

#include <cmath>
#include <functional>
#include <set>

#include "fever/fever_pair.h"
#include "support/play.h"

namespace crosstap::testing {
namespace {

const char* const kHorizontal = "feaverball1(Clone)";
const char* const kVertical = "feaverball2(Clone)";
const char* const kRing = "clashfeaverball(Clone)";
constexpr Colour kGlassApart{0.9F, 0.9F, 0.9F, 1};

Object& child(Play& play, const Object& parent, const char* name) {
  Object* found = play.world().findChild(parent, name);
  EXPECT_NE(found, nullptr) << name;
  return *found;
}

/// Whether the fever halves' triggers still touch.
bool feverHalvesTouch(Play& play) {
  Object* h = play.find(kHorizontal);
  Object* v = play.find(kVertical);
  if (h == nullptr || v == nullptr) return false;
  const float reach =
      h->collider->radius * h->transform.scale.x + v->collider->radius * v->transform.scale.x;
  const glm::vec2 d{h->transform.position.x - v->transform.position.x,
                    h->transform.position.y - v->transform.position.y};
  return d.x * d.x + d.y * d.y < reach * reach;
}

struct CueCase {
  const char* scene;
  /// Checks one fever half's look, in the overlap or after the parting.
  std::function<void(Play&, const Object& half, bool overlapping)> looks;
};

void swaps(Play& play, const Object& half, bool overlapping, const char* usual,
           const char* overlap) {
  EXPECT_EQ(child(play, half, usual).active, !overlapping) << usual;
  EXPECT_EQ(child(play, half, overlap).active, overlapping) << overlap;
}

TEST(FeverPair, EachThemeMarksTheOverlapAndUndoesItAsTheHalvesPart) {
  const CueCase cases[] = {
      {"Main_pop",
       [](Play& play, const Object& half, bool overlapping) {
         EXPECT_EQ(half.sprite->colour,
                   overlapping ? kBlack : play.state().feverPair(Theme::Pop).colour);
       }},
      {"Main_glass4",
       [](Play&, const Object& half, bool overlapping) {
         EXPECT_EQ(half.mesh->material.get("_EmissionColor"), overlapping ? kBlack : kGlassApart);
       }},
      {"Main_cyber3", [](Play& play, const Object& half,
                         bool overlapping) { swaps(play, half, overlapping, "ring1", "ring2"); }},
      {"Main_digital3", [](Play& play, const Object& half,
                           bool overlapping) { swaps(play, half, overlapping, "en", "en2"); }},
      {"Main_neon",
       [](Play& play, const Object& half, bool /*overlapping*/) {
         // White dust that fades over its life, a faint white core, white stars; and all of it
         // stays after the parting.
         const Gradient& dust = child(play, half, "paren").particles->colourOverLifetime;
         EXPECT_EQ(dust.at(0), kWhite);
         EXPECT_EQ(dust.at(1), kWhite.withAlpha(0));
         EXPECT_EQ(child(play, half, "circle").sprite->colour, kWhite.withAlpha(66.0F / 255.0F));
         EXPECT_EQ(child(play, half, "Stars").particles->settings.startColor, kWhite);
       }},
  };
  for (const CueCase& c : cases) {
    SCOPED_TRACE(c.scene);
    Play play(c.scene, 3);
    ASSERT_TRUE(play.runToFeverOverlap());
    play.step();
    for (const char* name : {kHorizontal, kVertical}) {
      SCOPED_TRACE(name);
      c.looks(play, play.world().byName(name), true);
    }
    // Let the pair go by: the mark is undone as the triggers part.
    ASSERT_TRUE(play.runUntil(
        [&] {
          play.playPerfectly(1, /*catchFever=*/false);
          return !feverHalvesTouch(play);
        },
        120));
    play.step();
    ASSERT_NE(play.find(kHorizontal), nullptr);
    for (const char* name : {kHorizontal, kVertical}) {
      SCOPED_TRACE(name);
      c.looks(play, play.world().byName(name), false);
    }
    EXPECT_EQ(play.world().faults(), 0);
  }
}

/// One frame of a fever ring as the player sees it.
struct RingFrame {
  bool there = false;
  glm::vec3 position{};
  glm::vec3 scale{};
  glm::vec3 euler{};
  float alpha = 0;      // what the theme fades: pop's ring, neon's core, glass's crystal
  float particles = 0;  // digital: the start size of its child "en"
  FeverState fever = FeverState::Normal;
  double runFrom = 0;  // the fever run's timeline
};

struct RingCase {
  const char* scene;
  int runStarts;           // frames after the catch
  float turnedOver = 0;    // degrees about x as it is made
  float turn = 0;          // degrees about z a frame
  bool grows = false;      // its scale widens by 0.4 a frame from 0.4 R
  bool deepens = false;    // its depth grows with its height
  bool introOnly = false;  // it stands still once the run has started
  bool leaves = false;     // it goes as the run starts
  float alpha = -1;        // as it is made, if the theme fades it
  float fade = 0;          // a frame, while above `faintest`
  float faintest = 0;
  float atRunStart = -1;  // what it shows in the frame the run starts, if not `alpha`
  std::function<float(Play&, const Object&)> faded = {};  // reads `alpha`
};

TEST(FeverRing, GrowsFromTheCatchingPressAndStartsTheRunOnceInEachTheme) {
  const RingCase cases[] = {
      {.scene = "Main_pop",
       .runStarts = 43,
       .turnedOver = 180,
       .turn = 5,
       .grows = true,
       .alpha = 1,
       .fade = 0.01F,
       .faintest = 10.0F / 255,
       .faded = [](Play&, const Object& ring) { return ring.sprite->colour.a; }},
      {.scene = "Main_glass4",
       .runStarts = 43,
       .turn = 5,
       .grows = true,
       .deepens = true,
       .introOnly = true,
       .alpha = 1,
       .fade = 0.1F,
       .faintest = 10.0F / 255,
       .faded = [](Play&, const Object& ring) { return ring.mesh->material.colour.a; }},
      {.scene = "Main_cyber3", .runStarts = 125, .leaves = true},
      {.scene = "Main_digital3", .runStarts = 123, .turn = 5},
      {.scene = "Main_neon",
       .runStarts = 43,
       .turn = 5,
       .grows = true,
       .alpha = 10.0F / 255,
       .fade = 0.01F,
       .faintest = 1.0F / 255,
       .atRunStart = 1.0F / 255,
       .faded = [](Play& play,
                   const Object& ring) { return child(play, ring, "circle").sprite->colour.a; }},
  };
  for (const RingCase& c : cases) {
    SCOPED_TRACE(c.scene);
    Play play(c.scene, 3);
    ASSERT_TRUE(play.runToFeverOverlap());
    // A press off the fever half's centre, still on it.
    const glm::vec2 press = *play.feverOverlap() + glm::vec2{0.12F, -0.08F};
    play.pressWorld(press);
    play.step();
    ASSERT_EQ(play.rounds().feaver, FeverState::Intro);

    const float base = play.world().camera().screenBottomRight().x * 0.5F * 4 / 5;
    auto sample = [&] {
      RingFrame f;
      f.fever = play.rounds().feaver;
      f.runFrom = play.rounds().feaverstarttime;
      const Object* ring = play.find(kRing);
      if (ring == nullptr) return f;
      f.there = true;
      f.position = ring->transform.position;
      f.scale = ring->transform.scale;
      f.euler = ring->transform.euler;
      if (c.faded) f.alpha = c.faded(play, *ring);
      if (const Object* en = play.world().findChild(*ring, "en"); en && en->particles) {
        f.particles = en->particles->settings.startSize;
      }
      return f;
    };

    // The ring is made at the press, at the halves' depth.
    RingFrame f = sample();
    ASSERT_TRUE(f.there);
    EXPECT_NEAR(f.position.x, press.x, 1e-3F);
    EXPECT_NEAR(f.position.y, press.y, 1e-3F);
    EXPECT_EQ(f.position.z, 2);
    if (c.grows && !c.introOnly) {
      EXPECT_FLOAT_EQ(f.scale.x, base);
    }
    EXPECT_EQ(f.euler.x, c.turnedOver);

    // Frame by frame, against the same steps taken here, through the intro and on into the run
    // until pop's ring has faded to its faintest.
    float grown = 0;
    float alpha = c.alpha;
    float particles = f.particles;
    int turns = 0;
    int started = 0;
    double runFrom = 0;
    for (int frame = 1; frame <= c.runStarts + 80; ++frame) {
      play.step();
      f = sample();
      const bool intro = frame <= c.runStarts;
      if (intro || !c.introOnly) {
        if (grown < 15 * base) grown += 0.4F;
        if (alpha > c.faintest) alpha -= c.fade;
        if (particles < 50) particles += 0.4F;
        ++turns;
      }
      if (f.fever == FeverState::Run && started == 0) {
        started = frame;
        runFrom = f.runFrom;
      }
      if (started != 0) {
        ASSERT_EQ(f.runFrom, runFrom) << "the run's timeline started again, frame " << frame;
      }
      if (c.leaves && frame >= c.runStarts) {
        EXPECT_FALSE(f.there) << frame;
        continue;
      }
      ASSERT_TRUE(f.there) << frame;
      if (c.grows) {
        ASSERT_NEAR(f.scale.x, base + grown, 1e-4F) << frame;
        ASSERT_NEAR(f.scale.y, base + grown, 1e-4F) << frame;
        ASSERT_NEAR(f.scale.z, c.deepens ? base + grown : base, 1e-4F) << frame;
      }
      ASSERT_NEAR(std::remainder(f.euler.z - c.turn * static_cast<float>(turns), 360.0F), 0, 1e-3F)
          << frame;
      if (c.faded) {
        const float shown = frame == c.runStarts && c.atRunStart >= 0 ? c.atRunStart : alpha;
        ASSERT_FLOAT_EQ(f.alpha, shown) << frame;
      }
      if (f.particles != 0) {
        ASSERT_NEAR(f.particles, particles, 1e-4F) << frame;
      }
      // Glass's ring comes forward as the run starts.
      ASSERT_EQ(f.position.z, c.deepens && frame >= c.runStarts ? 1 : 2) << frame;
    }
    EXPECT_EQ(started, c.runStarts);
    EXPECT_EQ(play.world().faults(), 0);
  }
}

TEST(FeverEnd, PopRingBreaksWithItsSoundASecondAfterTheRunsLastPair) {
  Play play("Main_pop", 3);
  ASSERT_TRUE(play.runToFeverOverlap());
  const int before = play.pop().count;
  play.pressWorld(*play.feverOverlap());
  play.step();
  ASSERT_TRUE(play.runUntil([&] { return play.pop().feaver == FeverState::Run; }, 120));
  ASSERT_TRUE(play.runUntil([&] { return play.pop().count == before + 21; }, 60 * 6));
  play.game().audio().takeStarted();
  const double lastPair = play.world().time().now;

  // The ring turns on, all but faded out, until the fever ends.
  int frames = 0;
  std::vector<std::string> heard;
  while (play.find(kRing) != nullptr && frames < 120) {
    EXPECT_EQ(play.pop().feaver, FeverState::Run);
    EXPECT_LE(play.find(kRing)->sprite->colour.a, 10.0F / 255);
    for (const std::string& clip : play.game().audio().takeStarted()) heard.push_back(clip);
    play.step();
    ++frames;
  }
  // In the frame the fever ends: the ring is broken into pieces, its sound starts, and normal
  // play is back.
  EXPECT_NEAR(play.world().time().now - lastPair, 1.0, 1.5 / 60);
  EXPECT_EQ(play.pop().feaver, FeverState::Normal);
  const auto now = play.game().audio().takeStarted();
  EXPECT_EQ(std::count(now.begin(), now.end(), "sounds/pop_fever_end.ogg"), 1);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "sounds/pop_fever_end.ogg"), 0);
  int pieces = 0;
  play.world().forEach([&](const Object& o) {
    if (o.name == std::string(kRing) + " piece") ++pieces;
  });
  EXPECT_GT(pieces, 1);
  EXPECT_EQ(play.world().faults(), 0);
}

TEST(FeverPair, GlassFeverGemDropsTwoTrailDotsNearItselfWhenAsked) {
  // The older glass round: a press on any half on screen clears its pair, until the fever pair
  // shows.
  Play play("legacy_glass", 3);
  ASSERT_TRUE(play.runUntil(
      [&] {
        if (play.find(kHorizontal) != nullptr) return true;
        for (Slot slot : kSlots) {
          if (const Object* half = play.half(slot); half != nullptr &&
                                                    std::abs(half->transform.position.x) < 2.3F &&
                                                    std::abs(half->transform.position.y) < 4.5F) {
            play.tapHalf(slot);
            break;
          }
        }
        return false;
      },
      60 * 240));
  play.step();
  for (const char* name : {"feaverball1(Clone)", "feaverball2(Clone)"}) {
    SCOPED_TRACE(name);
    Object& half = play.world().byName(name);
    const glm::vec3 at = half.transform.position;
    std::set<std::uint64_t> before;
    play.world().forEach([&](const Object& o) { before.insert(o.serial()); });
    constexpr int kCalls = 25;
    for (int i = 0; i < kCalls; ++i) half.find<feaversyoutotu>()->onTimer();
    std::vector<const Object*> dots;
    play.world().forEach([&](const Object& o) {
      if (!before.contains(o.serial()) && o.name == "glasssmallfeaver(Clone)") dots.push_back(&o);
    });
    ASSERT_EQ(dots.size(), 2U * kCalls) << "two a call";
    // Each lands at its own spot, up to 0.2 to either side and 0.5 above or below.
    glm::vec2 widest{0, 0};
    for (const Object* dot : dots) {
      const glm::vec2 off{std::abs(dot->transform.position.x - at.x),
                          std::abs(dot->transform.position.y - at.y)};
      EXPECT_LE(off.x, 0.2F);
      EXPECT_LE(off.y, 0.5F);
      EXPECT_EQ(dot->transform.position.z, at.z);
      widest = glm::max(widest, off);
    }
    EXPECT_GT(widest.x, 0.17F);
    EXPECT_GT(widest.y, 0.42F);
  }
  // They fade out, and the round itself drops no more.
  play.step(60);
  int dots = 0;
  play.world().forEach(
      [&](const Object& o) { dots += o.name == "glasssmallfeaver(Clone)" ? 1 : 0; });
  EXPECT_EQ(dots, 0);
  EXPECT_EQ(play.world().faults(), 0);
}

}  // namespace
}  // namespace crosstap::testing
