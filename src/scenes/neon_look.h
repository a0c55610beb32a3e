#pragma once

// The neon palette and depths, worn by the neon play scene's art and by its backdrop.

#include <array>

#include "engine/colour.h"

namespace crosstap::neonlook {

// The neon palette: a midnight-violet night, hot pink and ice-blue tubes, lavender-white glass.
inline constexpr Colour kNight = rgb(0x140A2E);
inline constexpr Colour kQuietScore = rgb(0x2A1858);
inline constexpr Colour kTubeWhite = rgb(0xF3EBFF);
inline constexpr Colour kPink = rgb(0xFF3FB0);
inline constexpr Colour kIce = rgb(0x46E6FF);
inline constexpr Colour kViolet = rgb(0x8B5CFF);
inline constexpr Colour kAmber = rgb(0xFFB347);

inline constexpr float kBackdropDepth = 50;  // behind the clear effects, which sit at z 10
inline constexpr float kLightsDepth = 40;

/// The five colours a particle runs through, evenly over its life.
using Ramp = std::array<Colour, 5>;

}  // namespace crosstap::neonlook
