#pragma once

// The diagnostics scene and the rising fields, each reached only by name.

#include "engine/world.h"
#include "shared/game_state.h"

namespace crosstap {

/// The diagnostics scene, reached only by name: the heap and frame-rate overlay, the pop
/// round's mirror, the time counters, the screenshot button, and the small behaviours that no
/// title or play scene carries.
void buildDiagnostics(World& world, GameState& game);

/// "rising_fields", reached only by name: the two rising-sprite fields at work.
void buildRisingFields(World& world, GameState& game);

}  // namespace crosstap
