#pragma once

// The digital palette, worn by the digital play scene and by the earlier rounds on its screen.

#include "engine/colour.h"
#include "round/rules.h"

namespace crosstap::digitallook {

// A near-black screen with a green phosphor cast, and grey pixel edges that keep any slot
// colour visible.
inline constexpr Colour kGround = rgb(0x030605);
inline constexpr Colour kPhosphor = rgb(0x3DFF8F);
inline constexpr Colour kQuietScore = rgb(0x10291B);
inline constexpr Colour kRimGrey = rgb(0xC2CCD2, 0.8F);

/// How wide a half is seen, a share of R. The round scales a digital half to a smaller share of
/// the screen, so its sprite and collider are drawn larger by `kLook`.
inline constexpr float kSeenShare = 0.45F;
inline constexpr float kLook = kSeenShare / kDigitalRules.ballScale;

}  // namespace crosstap::digitallook
