#pragma once

// The glass play scene and the earlier glass scene under the older click controller.

#include "shared/game_state.h"

namespace crosstap {

class World;

/// "Main_glass4": the glass round.
void buildGlassPlay(World& world, GameState& game);

/// "legacy_glass": the glass round under the older click controller, with the shard bursts, the
/// trail dots and the first background.
void buildLegacyGlass(World& world, GameState& game);

}  // namespace crosstap
