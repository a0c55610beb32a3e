// A seeded soak: every play scene, from a fresh save, under a mix of good play, random presses
// anywhere and frame times from 1 ms to 2 s. Whatever happens, the game never faults, never
// stands in a state with no way on, never leaves a half standing still in a round, and holds no
// more objects or heap at the start of a round than it did at the first.
//
// CROSSTAP_SOAK_SECONDS sets the game time per scene and seed (default 900 s, what CI runs).

#include <malloc.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <map>
#include <string>

#include "support/play.h"

namespace crosstap::testing {
namespace {

double soakSeconds() {
  const char* value = std::getenv("CROSSTAP_SOAK_SECONDS");
  return value != nullptr ? std::max(1.0, std::atof(value)) : 900.0;
}

/// A frame's length: mostly a steady 60 a second, now and then a stutter or a long stall.
double frameMs(Random& random) {
  const float roll = random.range(0, 1);
  if (roll < 0.90F) return 1000.0 / 60;
  if (roll < 0.97F) return random.range(1, 50);
  return random.range(50, 2000);
}

int objectCount(Play& play) {
  int count = 0;
  play.world().forEach([&](const Object&) { ++count; });
  return count;
}

/// Bytes the allocator has handed out and not had back.
std::size_t heapInUse() { return mallinfo2().uordblks; }

/// A half or a fever half of a live round, by the names the rounds give their copies.
bool isHalf(const std::string& name) {
  const bool copy = name.ends_with("(Clone)");
  return copy && (name.starts_with("feaverball") ||
                  (name.starts_with("circle") && (name.find("(1)") != std::string::npos ||
                                                  name.find("(2)") != std::string::npos)));
}

/// Where a half was last frame and how long it has stood there.
struct Standing {
  glm::vec3 at{0, 0, 0};
  double ms = 0;
};

class Soak : public ::testing::TestWithParam<const char*> {};

TEST_P(Soak, PlaysOnWithNoFaultNoDeadEndAndNoGrowth) {
  const std::string scene = GetParam();
  for (std::uint64_t seed : {11U, 12U}) {
    Play play(scene, seed);
    Random random(seed * 7919);
    double played = 0;
    double sinceProgress = 0;  // game time since the scene changed or a round was on
    std::string lastScene = play.world().sceneName();
    std::map<std::string, int> firstCount;         // objects at the first start of each play scene
    std::map<std::string, std::size_t> firstHeap;  // heap at the second start, once warm
    std::map<std::string, int> starts;
    std::map<std::string, Standing> standing;  // the halves of the round now on, by name
    // The earlier play scenes keep halves that never move, as they were written.
    const bool liveRound = scene.starts_with("Main_");
    bool roundOn = true;
    while (played < soakSeconds() * 1000) {
      const double ms = frameMs(random);
      const float action = random.range(0, 1);
      if (action < 0.02F) {
        // A press anywhere, also on buttons, offers and titles.
        const glm::vec3 tl = play.world().camera().screenTopLeft();
        const glm::vec3 br = play.world().camera().screenBottomRight();
        play.pressWorld({random.range(tl.x, br.x), random.range(br.y, tl.y)});
        play.step(1, ms);
      } else if (action < 0.75F) {
        play.playPerfectly();
      } else {
        play.step(1, ms);
      }
      played += ms;
      ASSERT_EQ(play.world().faults(), 0) << scene << " seed " << seed << " at " << played;

      const std::string now = play.world().sceneName();
      const bool on = play.find(names::kController) != nullptr;
      // A title waits for the player; everywhere else the game must move on by itself.
      const bool title = std::any_of(kThemes.begin(), kThemes.end(),
                                     [&](Theme theme) { return scenesOf(theme).title == now; });
      if (now != lastScene || on || title) sinceProgress = 0;
      sinceProgress += ms;
      // The slowest way on is an offer left to run out, then a title with nobody pressing.
      ASSERT_LT(sinceProgress, 60'000) << scene << " stuck in " << now;
      if (on && !roundOn && now == lastScene) {
        // A round began again in the same scene: a continue or a replay from its title.
        const int count = objectCount(play);
        auto [first, fresh] = firstCount.emplace(now, count);
        if (!fresh) {
          EXPECT_LE(count, first->second + 40) << now << " grows round by round";
        }
        // The heap is judged from the second start on, when every pool and cache has been made.
        if (++starts[now] == 2) firstHeap.emplace(now, heapInUse());
        if (starts[now] > 2) {
          EXPECT_LE(heapInUse(), firstHeap[now] + (std::size_t{4} << 20))
              << now << "'s heap grows round by round";
        }
      }
      // In a live round every half is on its way somewhere: none stands still for long.
      std::map<std::string, Standing> next;
      if (on && liveRound) {
        play.world().forEach([&](const Object& object) {
          if (!object.active || !isHalf(object.name)) return;
          Standing now{object.transform.position, 0};
          if (const auto was = standing.find(object.name);
              was != standing.end() && was->second.at == now.at) {
            now.ms = was->second.ms + ms;
          }
          EXPECT_LT(now.ms, 3000) << object.name << " stands still in " << scene;
          next[object.name] = now;
        });
      }
      standing = std::move(next);
      if (now != lastScene && on) firstCount.emplace(now, objectCount(play));
      roundOn = on;
      lastScene = now;
      // From a title, play on: its play button, or pop's theme button where it is locked.
      if (title && random.range(0, 1) < 0.01F)
        play.tap(random.range(0, 1) < 0.7F ? "play" : "classic1");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, Soak,
                         ::testing::Values("Main_pop", "Main_glass4", "Main_cyber3",
                                           "Main_digital3", "Main_neon", "legacy_tenslot",
                                           "legacy_circle", "legacy_degital", "legacy_cyber",
                                           "legacy_digital1", "legacy_digital2", "piano_main",
                                           "legacy_glass"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace crosstap::testing
