#include "engine/world.h"
#include "scenes/legacy_scenes.h"

namespace crosstap {

// Placeholders, to be replaced by the scenes of the earlier play code.
void buildLegacyCyber(World& world, GameState& /*game*/) { world.background = rgb(0x101018); }
void buildLegacyDigital1(World& world, GameState& /*game*/) { world.background = rgb(0x101018); }
void buildLegacyDigital2(World& world, GameState& /*game*/) { world.background = rgb(0x101018); }
void buildPianoMain(World& world, GameState& /*game*/) { world.background = rgb(0x101018); }

}  // namespace crosstap
