// The frame limiter's schedule, on made-up clock readings: no real time passes here.

#include "app/frame_limiter.h"

#include <gtest/gtest.h>

namespace crosstap {
namespace {

using namespace std::chrono;
using Clock = FrameLimiter::Clock;

TEST(FrameLimiter, KeepsTheAskedRateWhateverTheSleepsOvershoot) {
  FrameLimiter limiter;
  Clock::time_point now{seconds(100)};
  Clock::time_point first = limiter.next(now, 60);
  Clock::time_point due = first;
  // Each sleep wakes 3 ms late and each frame's work takes 2 ms: the error is carried, so 60
  // frames still take one second.
  for (int frame = 1; frame < 60; ++frame) {
    now = due + milliseconds(3) + milliseconds(2);
    due = limiter.next(now, 60);
  }
  EXPECT_NEAR(duration<double>(due - first).count(), 59.0 / 60.0, 1e-6);
}

TEST(FrameLimiter, AfterAStallStartsAfreshRatherThanRushing) {
  FrameLimiter limiter;
  Clock::time_point now{seconds(5)};
  Clock::time_point due = limiter.next(now, 60);
  now = due + milliseconds(500);  // the game stalled for half a second
  const Clock::time_point after = limiter.next(now, 60);
  EXPECT_NEAR(duration<double>(after - now).count(), 1.0 / 60.0, 1e-6);
}

TEST(FrameLimiter, FollowsTheRateTheSceneAsksFor) {
  FrameLimiter limiter;
  Clock::time_point now{seconds(1)};
  const Clock::time_point a = limiter.next(now, 90);
  const Clock::time_point b = limiter.next(a, 90);
  EXPECT_NEAR(duration<double>(b - a).count(), 1.0 / 90.0, 1e-6);
}

}  // namespace
}  // namespace crosstap
