#pragma once

#include "engine/world.h"
#include "shared/game_state.h"

namespace crosstap {

/// "STARTpop": the pop title screen.
void buildPopTitle(World& world, GameState& game);
/// "Main_pop": a pop round.
void buildPopPlay(World& world, GameState& game);

}  // namespace crosstap
