#pragma once

// The scenes of the earlier play code, each reached only by name.

#include "shared/game_state.h"

namespace crosstap {

class World;

/// "legacy_effects": the effects that no round sets off, each started by a press.
void buildLegacyEffects(World& world, GameState& game);

// The earlier play code, each in a scene of its own, reached only by name.
void buildLegacyTenSlot(World& world, GameState& game);   // "legacy_tenslot"
void buildLegacyCircle(World& world, GameState& game);    // "legacy_circle"
void buildLegacyDegital(World& world, GameState& game);   // "legacy_degital"
void buildLegacyGameOver(World& world, GameState& game);  // "GAMEOVER"
void buildLegacyCyber(World& world, GameState& game);     // "legacy_cyber"
void buildLegacyDigital1(World& world, GameState& game);  // "legacy_digital1"
void buildLegacyDigital2(World& world, GameState& game);  // "legacy_digital2"
void buildPianoMain(World& world, GameState& game);       // "piano_main"

}  // namespace crosstap
