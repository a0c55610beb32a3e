#pragma once

// The screen the drawing tests look at. A small one keeps the software rasteriser quick: its
// world is 32 pixels to the unit with the origin at pixel (90, 160), and its canvas a quarter of
// a pixel to the unit.

namespace crosstap::testing {

constexpr int kWidth = 180;
constexpr int kHeight = 320;

}  // namespace crosstap::testing
