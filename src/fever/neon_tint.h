#pragma once

// Tinting a neon half: its dust, its core and its stars in one colour.

#include "engine/colour.h"

namespace crosstap {

class Object;
class World;

namespace neon {

inline constexpr float kStartAlpha = 120.0F / 255.0F;   // the core of a new half
inline constexpr float kOverlapAlpha = 66.0F / 255.0F;  // the core in and after an overlap

/// Tints a neon half: its dust "paren" keeps `colour` and fades out over each particle's life,
/// its core "circle" takes `colour` at `coreAlpha`, and its "Stars" are born in `colour`.
void tintHalf(World& world, const Object& half, Colour colour, float coreAlpha);

}  // namespace neon
}  // namespace crosstap
