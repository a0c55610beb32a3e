#pragma once

// The backdrops of the cyber, digital and neon play scenes, behind the clear effects.

#include "shared/game_state.h"

namespace crosstap {

class World;

/// Cyber's grid, with pulses of light that now and then run along its lines.
void spawnCyberBackdrop(World& world);
/// Digital's falling columns of 0s and 1s, in the colour of the last cleared pair.
void spawnDigitalBackdrop(World& world, GameState& game);
/// Neon's night: a far glow, large outlines turning slowly and drifting lights in the colour of
/// the last clear.
void spawnNeonBackdrop(World& world, GameState& game);

}  // namespace crosstap
