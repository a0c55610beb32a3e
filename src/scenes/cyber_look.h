#pragma once

// The cyber look, worn by the cyber play scene and by the earlier rounds that play on its grid.

#include "engine/colour.h"
#include "engine/shape.h"

namespace crosstap {

class World;

namespace cyberlook {

// Black glass, a cold cyan grid, hot magenta and white-hot sparks.
inline constexpr Colour kGround = rgb(0x000000);
inline constexpr Colour kScore = rgb(0x12303A);  // the large quiet score
inline constexpr Colour kCyan = rgb(0x1FE4FF);
inline constexpr Colour kMagenta = rgb(0xFF2E97);
inline constexpr Colour kHotWhite = rgb(0xFFF6E8);
inline constexpr Colour kRim = rgb(0xC8D8EC, 0.6F);

/// The backdrop's depth, behind the clear effects, which sit at z 10.
inline constexpr float kBackdropDepth = 50;

/// A half's thin neutral rim, the collider's edge, whatever its slot colour.
inline constexpr SpriteLook kHalfRim{
    .shape = Shape::Ring, .colour = kRim, .detail = 0.05F, .order = 3};

/// The faint grid over black, every fourth line brighter, with a deep glow at its heart.
void spawnGrid(World& world);

}  // namespace cyberlook

}  // namespace crosstap
