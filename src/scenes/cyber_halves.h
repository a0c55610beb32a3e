#pragma once

// Cyber's halves, which the cyber play scene hands to its round.

#include "engine/template.h"

namespace crosstap {

class World;

namespace cyberlook {

/// How wide a half is drawn, in world units: the share of R the round scales it to. Parts of a
/// half keep their own scale, so they are sized from this and stay as big as the collider.
[[nodiscard]] float halfWidth(const World& world);
/// A half of slot colour: a thin neutral rim (the collider's edge), the tinted energy ring and
/// plasma, a white-hot core and the spinning arcs.
[[nodiscard]] Template halfTemplate(float width);
/// The fever pair: the same build in rainbow, with a rainbow wake and a rainbow core.
[[nodiscard]] Template feverHalfTemplate(float width);

}  // namespace cyberlook

}  // namespace crosstap
