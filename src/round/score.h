#pragma once

// The round's score: adding points, and the score text's pulse after one.

#include "engine/world.h"
#include "shared/game_state.h"

namespace crosstap {

/// The round's score operations, shared by every theme.
namespace score {

inline constexpr float kRestSize = 100;  // font size of the score at rest
inline constexpr float kPeakSize = 250;  // the pulse turns back here
inline constexpr float kPulseStep = 10;  // font size change a frame

/// `count` += n.
inline void addclearpoint(RoundState& round, int n) { round.count += n; }

/// The round's score.
[[nodiscard]] inline int getclearpoint(const RoundState& round) { return round.count; }

/// Starts the score pulse on the text tagged "count".
void countup(World& world, RoundState& round);

/// One frame of the pulse: up by 10 a frame to 250, then down to 100; a point while it shrinks
/// makes it grow again from where it is.
void pulse(World& world, RoundState& round);

}  // namespace score
}  // namespace crosstap
