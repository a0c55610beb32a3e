#pragma once

// Digital's halves, which the digital play scene hands to its round, and the hues and parts
// that its halves and its effects share.

#include <string>

#include "engine/colour.h"
#include "engine/template.h"
#include "shared/game_state.h"
#include "shared/slot.h"

namespace crosstap {

class World;

namespace digitallook {

/// A hue on the colour wheel, 0 to 1, at full saturation.
[[nodiscard]] Colour hue(float h);
/// An empty part of a template at a depth offset from its group (smaller is nearer).
[[nodiscard]] Template partAt(std::string name, float depth);
/// A slot's half: a dark disc with a neutral rim under a grid of lit pixels, a glow ("en"), bits
/// thrown round it ("mawari") and a pixel trail ("michi"), all tinted by its ball script.
[[nodiscard]] Template slotHalf(World& world, GameState& game, Slot slot);
/// The fever pair's half: the same pixel disc in rainbow, with a rainbow trail ("en").
[[nodiscard]] Template feverHalf(World& world, GameState& game);

}  // namespace digitallook

}  // namespace crosstap
