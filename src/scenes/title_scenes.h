#pragma once

// The title screen of each theme.

#include "engine/world.h"
#include "shared/game_state.h"

namespace crosstap {

/// A theme's title screen: "STARTpop", "Start_glass", "start_cyber", "start_digital",
/// "Start_neon".
void buildTitleOf(Theme theme, World& world, GameState& game);

template <Theme T>
void buildTitle(World& world, GameState& game) {
  buildTitleOf(T, world, game);
}

}  // namespace crosstap
