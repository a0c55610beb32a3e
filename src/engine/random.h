#pragma once

// Seeded random numbers, so the same seed and presses play the same game.

#include <cstdint>

#include "engine/colour.h"

namespace crosstap {

/// Seeded uniform random numbers (PCG32), so that the same seed gives the same game.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { reseed(seed); }

  void reseed(std::uint64_t seed) {
    state_ = 0;
    next();
    state_ += seed;
    next();
  }

  /// A float in [low, high], both ends included.
  float range(float low, float high) {
    const float unit = static_cast<float>(next()) / 4294967295.0F;
    return low + (high - low) * unit;
  }

  /// An integer in [low, high], both ends included.
  int rangeInclusive(int low, int high) {
    const auto span = static_cast<std::uint32_t>(high - low) + 1U;
    return low + static_cast<int>(next() % span);
  }

  std::uint32_t next() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18U) ^ old) >> 27U);
    const auto rot = static_cast<std::uint32_t>(old >> 59U);
    return (xorshifted >> rot) | (xorshifted << ((~rot + 1U) & 31U));
  }

 private:
  std::uint64_t state_ = 0;
};

/// An opaque colour of three random channels, drawn red, green and blue in turn: a ball slot's
/// colour.
inline Colour randomColour(Random& random) {
  Colour colour;
  colour.r = random.range(0, 1);
  colour.g = random.range(0, 1);
  colour.b = random.range(0, 1);
  colour.a = 1;
  return colour;
}

}  // namespace crosstap
