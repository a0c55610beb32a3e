#include "engine/world.h"
#include "scenes/glass_scenes.h"

namespace crosstap {

// Placeholder, to be replaced by the older glass controller's scene.
void buildLegacyGlass(World& world, GameState& /*game*/) { world.background = rgb(0x050814); }

}  // namespace crosstap
