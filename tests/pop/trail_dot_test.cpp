// Pop's dotted trails as the player sees them: every moving half drops a dot in its slot's
// colour every 0.15 s of normal play, and each dot shrinks by frames until it is gone.

#include <map>
#include <set>

#include "support/play.h"

namespace crosstap::testing {
namespace {

struct Dot {
  ObjectId id;
  Slot slot;
  double bornAt;  // s of game time
  Colour colour;
  float size;  // its scale as it first shows
};

/// A pop round that notes every trail dot as it appears, and whose half it came from: a dot is
/// copied where its half stands in the frame it is made.
struct TrailWatch {
  explicit TrailWatch(Settings settings) : play(std::move(settings)) {}

  void step(double ms) {
    play.step(1, ms);
    play.world().forEach([&](const Object& o) {
      if (o.name != "circlesmall(Clone)" || seen.contains(o.serial())) return;
      seen.insert(o.serial());
      for (Slot slot : kSlots) {
        for (int which = 1; which <= 2; ++which) {
          const Object* half = play.half(slot, which);
          if (half == nullptr || half->transform.position != o.transform.position) continue;
          dots.push_back(
              {o.id(), slot, play.world().time().now, o.sprite->colour, o.transform.scale.x});
          if (which == 1) horizontal[slot.number].push_back(dots.back().bornAt);
        }
      }
    });
  }

  Play play;
  std::set<std::uint64_t> seen;
  std::vector<Dot> dots;
  std::map<int, std::vector<double>> horizontal;  // slot -> when its horizontal half dropped one
};

TEST(PopTrailDots, EveryHalfDropsADotEveryFifteenHundredthsAndEachShrinksAwayByFrames) {
  struct Case {
    int width;
    int height;
    double frameMs;
    int life;  // frames a dot lasts: the first n with R / 12 - 0.005 n <= 0
  };
  const Case cases[] = {
      {540, 960, 1000.0 / 60, 47},
      {540, 960, 30, 47},  // a slow device: the same dots in time, each the same frames long
      {720, 960, 1000.0 / 60, 63},
  };
  for (const Case& c : cases) {
    Settings settings = settingsFor("Main_pop");
    settings.width = c.width;
    settings.height = c.height;
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " +
                 std::to_string(c.frameMs) + " ms");
    TrailWatch watch(settings);
    Play& play = watch.play;
    const float size = play.world().camera().screenBottomRight().x / 12;

    // Slot 1 alone for most of a second; then its colour is redrawn by hand halfway.
    watch.step(c.frameMs);
    const Colour first = play.state().ballSlot(Theme::Pop, Slot{1}).colour;
    const Colour second{0.2F, 0.9F, 0.4F, 1};
    while (play.world().time().now < 0.5) watch.step(c.frameMs);
    play.state().ballSlot(Theme::Pop, Slot{1}).colour = second;
    const double redrawn = play.world().time().now;
    while (play.world().time().now < 0.95) watch.step(c.frameMs);

    // Both halves of the pair drop theirs together, 0.15 s apart.
    const std::vector<double>& times = watch.horizontal[1];
    ASSERT_GE(times.size(), 5U);
    for (std::size_t i = 1; i < times.size(); ++i) {
      EXPECT_NEAR(times[i] - times[i - 1], 0.15, c.frameMs / 1000 + 1e-9) << "dot " << i;
    }
    EXPECT_NEAR((times.back() - times.front()) / static_cast<double>(times.size() - 1), 0.15,
                c.frameMs / 1000 / static_cast<double>(times.size() - 1) + 1e-6);
    EXPECT_EQ(watch.dots.size(), 2 * times.size());

    for (const Dot& dot : watch.dots) {
      EXPECT_EQ(dot.size, size);
      EXPECT_EQ(dot.colour, dot.bornAt <= redrawn ? first : second) << "at " << dot.bornAt;
    }
    // The dots made before the redraw kept their colour through it.
    for (const Dot& dot : watch.dots) {
      if (const Object* o = play.world().get(dot.id)) {
        EXPECT_EQ(o->sprite->colour, dot.colour);
      }
    }

    // The latest dot, frame by frame: 0.005 smaller a frame, whatever the frame's length, and
    // gone in the frame its size reaches 0.
    const std::size_t made = watch.dots.size();
    while (watch.dots.size() == made) watch.step(c.frameMs);
    const Dot last = watch.dots.back();
    float expected = size;
    int frames = 0;
    while (const Object* o = play.world().get(last.id)) {
      ASSERT_EQ(o->transform.scale, glm::vec3(expected, expected, expected)) << frames;
      ASSERT_LT(frames, 200);
      watch.step(c.frameMs);
      expected -= 0.005F;
      ++frames;
    }
    EXPECT_EQ(frames, c.life);
    EXPECT_EQ(play.world().faults(), 0);
  }
}

TEST(PopTrailDots, NoneAreDroppedOnceAFeverIsCaught) {
  for (const FeverState fever : {FeverState::Intro, FeverState::Run}) {
    TrailWatch watch(settingsFor("Main_pop"));
    while (watch.play.world().time().now < 0.5) watch.step(Play::kFrameMs);
    ASSERT_FALSE(watch.dots.empty());
    const std::size_t before = watch.dots.size();
    watch.play.pop().feaver = fever;
    for (int i = 0; i < 30; ++i) watch.step(Play::kFrameMs);
    EXPECT_EQ(watch.dots.size(), before);
  }
}

}  // namespace
}  // namespace crosstap::testing
