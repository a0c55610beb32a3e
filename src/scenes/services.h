#pragma once

#include "engine/world.h"
#include "shared/game_state.h"

namespace crosstap {

/// The services that every scene brings and that are kept over scene loads: the sound services,
/// the interstitial and the rewarded-video managers. A later copy removes itself.
void spawnServices(World& world, GameState& game);

}  // namespace crosstap
