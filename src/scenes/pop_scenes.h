#pragma once

// The pop play scene, and a pop round whose halves also carry the fever-run contact clear.

#include "engine/world.h"
#include "shared/game_state.h"

namespace crosstap {

/// "Main_pop": a pop round.
void buildPopPlay(World& world, GameState& game);
/// "pop_contact_clear": a pop round whose halves also carry the fever-run contact clear, which
/// the live scene leaves off; it shows that the round stays whole when a scene binds it.
void buildPopPlayWithContactClear(World& world, GameState& game);

}  // namespace crosstap
