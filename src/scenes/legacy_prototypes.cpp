#include "engine/world.h"
#include "scenes/legacy_scenes.h"

namespace crosstap {

// Placeholders, to be replaced by the scenes of the earlier play code.
void buildLegacyTenSlot(World& world, GameState& /*game*/) { world.background = rgb(0x101018); }
void buildLegacyCircle(World& world, GameState& /*game*/) { world.background = rgb(0x101018); }
void buildLegacyDegital(World& world, GameState& /*game*/) { world.background = rgb(0x101018); }
void buildLegacyGameOver(World& world, GameState& /*game*/) { world.background = rgb(0x101018); }

}  // namespace crosstap
