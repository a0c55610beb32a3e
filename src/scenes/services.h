#pragma once

// The services every scene brings, and each theme's word in asset names.

#include "engine/world.h"
#include "shared/game_state.h"

namespace crosstap {

/// The services that every scene brings and that are kept over scene loads: the pop sound
/// service, the theme's own, the interstitial and the rewarded-video managers. A later copy
/// removes itself.
void spawnServices(World& world, GameState& game, Theme theme);

/// The theme's word in asset names: "pop", "glass", "cyber", "digital", "neon".
std::string themeStem(Theme theme);

}  // namespace crosstap
