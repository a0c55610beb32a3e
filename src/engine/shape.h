#pragma once

// Sprite shapes drawn from distance fields, and a sprite's look.

#include <cstdint>

#include "engine/colour.h"

namespace crosstap {

/// What a sprite is drawn as. Every shape is computed in the shader from its distance field, so
/// edges stay crisp at any window size.
enum class Shape : std::uint8_t {
  Disc,         // filled circle with an optional rim
  Ring,         // circle outline; `detail` is the line width as a fraction of the radius
  RainbowDisc,  // disc of concentric rainbow stripes (the fever pair)
  Square,       // filled square with rounded corners; `detail` is the corner radius fraction
  SoftDot,      // disc with a soft falloff, for glows and dust
  RainbowRing,  // ring of rainbow hues running round it
  Triangle,     // equilateral, pointing up; `detail` > 0 draws only its outline, that wide
  Frame,        // square outline; `detail` is the line width as a fraction of the half side
  Digit0,       // a pixel-font "0"
  Digit1,       // a pixel-font "1"
  Streak,       // a bright line along x with a fading tail towards -x; `detail` is its thickness
};

/// The look of a sprite: its shape, fill colour and a thin neutral rim that keeps a shape visible
/// whatever its fill.
struct SpriteLook {
  Shape shape = Shape::Disc;
  Colour colour = kWhite;
  Colour rimColour = kClear;
  float rimWidth = 0;  // fraction of the radius
  float detail = 0;    // shape-specific, see Shape
  int order = 0;       // draw order within the same depth; higher is in front
  float extent = 1;    // drawn size per unit of the object's scale
  float fill = 1;      // share of the shape drawn, clockwise from the top
  float phase = 0;     // turns by which a rainbow ring's hues are shifted
};

}  // namespace crosstap
