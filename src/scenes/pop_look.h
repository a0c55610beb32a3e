#pragma once

// The pop look, worn by the pop play scenes and by the earlier rounds that play on pop's paper.

#include <string>

#include "engine/colour.h"
#include "engine/shape.h"
#include "engine/template.h"
#include "fever/bursts.h"
#include "shared/game_state.h"

namespace crosstap {

class World;

namespace poplook {

// Warm paper, soft ink, and the candy colours of the confetti.
inline constexpr Colour kPaper = rgb(0xF6F0E4);
inline constexpr Colour kInk = rgb(0x3B3430);
inline constexpr Colour kQuietInk = rgb(0xE2D8C7);  // the large score behind the play
inline constexpr Colour kRim = rgb(0x5A524A, 0.45F);
inline constexpr Colour kCoral = rgb(0xFF6B5B);
inline constexpr Colour kTeal = rgb(0x2EC4B6);
inline constexpr Colour kSun = rgb(0xFFC93C);
inline constexpr Colour kLilac = rgb(0xA78BFA);

/// A half: a white disc, which its ball script tints, with a soft ink rim.
inline constexpr SpriteLook kHalf{
    .shape = Shape::Disc, .colour = kWhite, .rimColour = kRim, .rimWidth = 0.06F, .order = 3};

/// A fever half: a rainbow disc with a rim of `rim`.
constexpr SpriteLook feverHalf(Colour rim = kWhite) {
  return {.shape = Shape::RainbowDisc, .rimColour = rim, .rimWidth = 0.1F, .order = 4};
}

/// The eight confetti pieces of a burst, "PREFIX1" to "PREFIX8": discs, squares and rings by
/// turns, drawn `extent` times their scale across. A clear's pieces are drawn larger than their
/// scale, so the burst reads as a pop of confetti at arm's length.
FragmentTemplates confetti(World& world, const std::string& prefix, float extent = 1.8F);

/// How large the title's new-best pieces are drawn for their scale: the faint emblem bursts into
/// eight pieces each about a quarter of its width.
inline constexpr float kTitleConfettiExtent = 2.8F;

/// The fever ring "clashfeaverball": a rainbow ring that grows from the catch and fades, on the
/// fever pair of `theme`'s round.
Template feverRing(GameState& game, Theme theme);

}  // namespace poplook

}  // namespace crosstap
