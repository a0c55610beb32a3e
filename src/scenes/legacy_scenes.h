#pragma once

#include "shared/game_state.h"

namespace crosstap {

class World;

/// "legacy_effects": the effects that no round sets off, each started by a press.
void buildLegacyEffects(World& world, GameState& game);

}  // namespace crosstap
