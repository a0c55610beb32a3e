#pragma once

// The window's frame pacing: the time each frame is due at the rate the scene asks for.

#include <algorithm>
#include <chrono>

namespace crosstap {

/// Paces frames to the rate asked for, whatever the display does: it sleeps to each frame's due
/// time, carries each sleep's error into the next frame, and never catches up by more than a
/// frame after a stall.
class FrameLimiter {
 public:
  using Clock = std::chrono::steady_clock;

  /// The time the next frame is due, given the time now and the rate; call once a frame, then
  /// sleep until it.
  Clock::time_point next(Clock::time_point now, int framesPerSecond) {
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / std::max(1, framesPerSecond)));
    if (due_ == Clock::time_point{} || now - due_ > period) {
      due_ = now + period;  // late by more than a frame: start afresh rather than rush
    } else {
      due_ += period;
    }
    return due_;
  }

 private:
  Clock::time_point due_{};
};

}  // namespace crosstap
