#include "scenes/glass_scenes.h"

#include "engine/world.h"

namespace crosstap {

// Placeholder, to be replaced by the glass round's scene.
void buildGlassPlay(World& world, GameState& /*game*/) { world.background = rgb(0x050814); }

}  // namespace crosstap
