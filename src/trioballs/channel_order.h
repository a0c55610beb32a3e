#pragma once

// Ordering a colour's channels, and the colour animations that follow a slot colour by that
// order.

#include <array>
#include <cstdint>

#include "engine/colour.h"

namespace crosstap {

enum class Channel : std::uint8_t { Red, Green, Blue };

/// A colour's channels from the largest to the smallest.
struct ChannelOrder {
  Channel largest;
  Channel middle;
  Channel smallest;
  friend constexpr bool operator==(const ChannelOrder&, const ChannelOrder&) = default;
};

/// The order of a colour's channels. The six orders are tried in turn (r g b, r b g, g r b,
/// g b r, b g r, b r g) and the last that holds is kept, so where channels are equal the one
/// named later leads: green before red, blue before both. Every effect that tints by order uses
/// this, so equal channels pick the same order everywhere.
[[nodiscard]] ChannelOrder channelOrder(const Colour& colour);

[[nodiscard]] float& channel(Colour& colour, Channel which);
[[nodiscard]] float channel(const Colour& colour, Channel which);

/// Which channel of the slot colour one entry of a colour animation scales.
enum class Scales : std::uint8_t { Nothing, Largest, Middle };

/// One entry: the slot colour with one channel × times / over (multiplied, then divided, as
/// written), at an alpha.
struct EntryRule {
  Scales scales = Scales::Nothing;
  float times = 1;
  float over = 1;
  float alpha = 1;
};

/// How entries 1 to 3 of a legacy colour animation follow the slot colour; entry 0 and entry 4
/// stay the template's. Channels above 1 are kept: they glow.
struct Recolour {
  EntryRule entry1;
  EntryRule entry2;
  EntryRule entry3;
};

using ColourAnimation = std::array<Colour, 5>;

/// Writes entries 3, 2 and 1 of `animation` from `colour` by `rule`.
void recolour(ColourAnimation& animation, const Colour& colour, const Recolour& rule);

}  // namespace crosstap

namespace crosstap {

// The colour ramps that particles run through after a clear, from the slot colour.

/// Cyber sparks: entry 3 the slot colour, then its middle channel brightened in two steps.
inline constexpr Recolour kSparkRamp{
    .entry1 = {Scales::Middle, 2.2F},
    .entry2 = {Scales::Middle, 1.5F},
    .entry3 = {},
};
/// Digital digits: the middle channel dimmed on the way in, the largest on the way out.
inline constexpr Recolour kDigitRamp{
    .entry1 = {Scales::Largest, 100, 255, 100.0F / 255},
    .entry2 = {.alpha = 200.0F / 255},
    .entry3 = {Scales::Middle, 150, 255, 200.0F / 255},
};
/// Neon shapes: as the digits; entry 1's alpha is the effect's own.
inline constexpr Recolour kShapeRamp{
    .entry1 = {Scales::Largest, 100, 255, 1},
    .entry2 = {.alpha = 200.0F / 255},
    .entry3 = {Scales::Middle, 150, 255, 200.0F / 255},
};
/// Hit bursts and the digital trail: the same ramp, fainter.
inline constexpr Recolour kBurstRamp{
    .entry1 = {Scales::Largest, 100, 255, 50.0F / 255},
    .entry2 = {.alpha = 100.0F / 255},
    .entry3 = {Scales::Middle, 150, 255, 50.0F / 255},
};
/// A background that takes the slot colour whole and opaque.
inline constexpr Recolour kWholeColour{};

}  // namespace crosstap
