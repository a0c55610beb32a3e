#pragma once

// Fitted geometry for shapes: the quads a shape is drawn on, which cover little more than its
// visible pixels (a ring's band, an outline's sides, an octagon round a disc, a fading dot only
// as far as its light reaches), and the outlines whose hole holds the whole view, which draw
// nothing.

#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render.h"

namespace crosstap {

/// A corner of a quad as the shape shader gets it.
struct ShapeVertex {
  float x, y;  // viewport pixels, y down
  float u, v;  // shapes: offset from the centre in pixels, unrotated, y up; glyphs: atlas point
  float halfX, halfY;
  std::array<std::uint8_t, 4> colour;
  std::array<std::uint8_t, 4> rim;
  float shape, rimWidth, detail, fill;
  float phase;
  float additive;  // 1 for a shape that adds its light
};
static_assert(sizeof(ShapeVertex) == 56);

/// Whether a ring or square outline, centred at `centre` in the view's pixels (y down) with
/// `half` its half size in pixels and turned by the angle of cosine `c` and sine `s`, has every
/// corner of a view of `viewSize` pixels inside its hole, so that it draws nothing there.
[[nodiscard]] bool holeHoldsView(const DrawShape& shape, glm::vec2 centre, glm::vec2 half, float c,
                                 float s, glm::vec2 viewSize);

/// Puts the quads of the shape, placed as for `holeHoldsView`, into `vertices` and returns about
/// how many of the view's pixels they cover. Quads wholly off the view are left out. With
/// `plain` the shape goes on its whole square, as a reference that must draw the same picture.
float fitShape(const DrawShape& shape, glm::vec2 centre, glm::vec2 half, float c, float s,
               float fill, glm::vec2 viewSize, bool plain, std::vector<ShapeVertex>& vertices);

}  // namespace crosstap
