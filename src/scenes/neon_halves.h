#pragma once

// Neon's halves, which the neon play scene hands to its round, and the parts that its halves and
// its effects share.

#include <optional>
#include <string>

#include "engine/particles.h"
#include "engine/shape.h"
#include "engine/template.h"
#include "scenes/neon_look.h"

namespace crosstap::neonlook {

/// A part that is only particles: colours over life from `overLife`, and through `ramp` when
/// it is given.
[[nodiscard]] Template particlePart(std::string name, const ParticleSettings& settings,
                                    std::optional<Ramp> ramp = std::nullopt,
                                    Gradient overLife = Gradient({}, {{0, 1}, {1, 0}}));
/// A part that is only a sprite, `shareOfHalf` of its group's size once the half sizes it.
[[nodiscard]] Template spritePart(std::string name, SpriteLook look, float shareOfHalf);

/// A slot's half: the neutral tube line round the tinted glass "circle", its wake "paren", its
/// star dust "Stars" and neutral glints.
[[nodiscard]] Template slotHalf();
/// A half of the fever pair: a rainbow tube with a soft aura, over every other half.
[[nodiscard]] Template feverHalf();

}  // namespace crosstap::neonlook
