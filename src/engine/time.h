#pragma once

// The game's steady clock, advanced once a frame.

#include <cstdint>

namespace crosstap {

/// The game's steady time, advanced once a frame. It stands still while the game is in the
/// background, and one frame advances it by at most `kMaxFrameStep`.
struct Time {
  static constexpr double kMaxFrameStep = 1.0 / 3.0;

  double now = 0;          // seconds of game time since start-up
  float deltaTime = 0;     // seconds since the previous frame
  std::int64_t frame = 0;  // frames run so far

  /// Game time in whole milliseconds, the unit of the round schedules.
  [[nodiscard]] double milliseconds() const { return now * 1000.0; }
};

}  // namespace crosstap
