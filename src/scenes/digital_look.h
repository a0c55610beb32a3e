#pragma once

// The digital palette, worn by the digital play scene and by the earlier rounds on its screen.

#include "engine/colour.h"

namespace crosstap::digitallook {

// A near-black screen with a green phosphor cast, and grey pixel edges that keep any slot
// colour visible.
inline constexpr Colour kGround = rgb(0x030605);
inline constexpr Colour kPhosphor = rgb(0x3DFF8F);
inline constexpr Colour kQuietScore = rgb(0x10291B);
inline constexpr Colour kRimGrey = rgb(0xC2CCD2, 0.8F);

}  // namespace crosstap::digitallook
