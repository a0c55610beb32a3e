#pragma once

// The two glass fever moments both glass round controllers show: the ring from the catch and
// the pane that shatters at the fever end.

#include "engine/handle.h"
#include "engine/template.h"
#include "fever/fever_ring.h"
#include "shared/game_state.h"

namespace crosstap {

class World;

/// The glass fever's two moments that both glass round controllers show: the ring that
/// flashes out from the catch, and the pane that shatters at the end.
namespace glassfever {

/// The ring fades in ten frames and deepens as it widens.
inline constexpr RingGrowth kRingGrowth{.fadeStep = 0.1F, .deepens = true};

/// Sets the colour a glass piece shows: its material's "_Color", or its sprite's.
void tint(Object& object, Colour colour);

/// One frame of the fever intro: the ring grows and fades; once grown it sinks behind the run
/// and the fever run begins. Without its ring the intro still runs its course.
void growRing(World& world, ObjectId ring, RingGrowth& growth, float scale, RoundState& round);

/// The fever end: the ring goes, and a pane in the run's background colour, a little more
/// opaque, is shattered across the screen.
void shatterPane(World& world, Template& pane, const GameState& game);

}  // namespace glassfever
}  // namespace crosstap
