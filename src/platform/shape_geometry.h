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

/// Where a shape's own axes fall on the screen (both y up), as the orthographic camera, looking
/// along z, sees the shape turned: a turn about z alone keeps their length, one about x or y
/// as well shortens them and past 90 degrees mirrors them.
struct ShapeAxes {
  glm::vec2 x{1, 0};
  glm::vec2 y{0, 1};
  bool tilted = false;  // turned about x or y

  /// The area the shape's unit square covers on the screen, signed: 0 when seen edge-on.
  [[nodiscard]] float area() const { return x.x * y.y - x.y * y.x; }
  /// How far a pixel of the screen reaches in the shape's own frame, along its x and its y, at
  /// the most: one own pixel when the shape is only turned about z, more where it is shortened.
  [[nodiscard]] glm::vec2 pixel() const;
};

[[nodiscard]] ShapeAxes axesOf(const DrawShape& shape);

/// Whether a ring or square outline, centred at `centre` in the view's pixels (y down) with
/// `half` its half size in pixels and turned as `axes` say, has every corner of a view of
/// `viewSize` pixels inside its hole, so that it draws nothing there. A tilted outline is never
/// left out.
[[nodiscard]] bool holeHoldsView(const DrawShape& shape, glm::vec2 centre, glm::vec2 half,
                                 const ShapeAxes& axes, glm::vec2 viewSize);

/// Puts the quads of the shape, placed as for `holeHoldsView`, into `vertices` and returns about
/// how many of the view's pixels they cover. Quads wholly off the view are left out. With
/// `plain` the shape goes on its whole square, as a reference that must draw the same picture.
float fitShape(const DrawShape& shape, glm::vec2 centre, glm::vec2 half, const ShapeAxes& axes,
               float fill, glm::vec2 viewSize, bool plain, std::vector<ShapeVertex>& vertices);

}  // namespace crosstap
