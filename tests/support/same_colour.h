#pragma once

// A colour check for tests that read what an object shows: equal in every channel and in
// opacity to a float's rounding, with both colours written out when they differ.

#include <cmath>

#include <gtest/gtest.h>

#include "engine/colour.h"

namespace crosstap {

inline ::testing::AssertionResult sameColour(const Colour& got, const Colour& want) {
  constexpr float kRounding = 1e-5F;
  if (std::abs(got.r - want.r) < kRounding && std::abs(got.g - want.g) < kRounding &&
      std::abs(got.b - want.b) < kRounding && std::abs(got.a - want.a) < kRounding) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "(" << got.r << ", " << got.g << ", " << got.b << ", " << got.a << ") is not ("
         << want.r << ", " << want.g << ", " << want.b << ", " << want.a << ")";
}

}  // namespace crosstap
