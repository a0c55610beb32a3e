// The quads each kind of shape is drawn on, fitted to its visible pixels.

#include "platform/shape_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/gl_program.h"

namespace crosstap {

namespace {

constexpr float kPi = 3.14159265358979F;
constexpr float kDegreesToRadians = kPi / 180.0F;

// Outlines are drawn as bands of geometry when their hole is at least this share of them and
// they are this many pixels across their half at the least; round shapes are drawn on an
// octagon from this radius. Smaller ones are quicker as one quad: the rasteriser sets up
// triangles on one thread and shades pixels on all, so more triangles pay only for large shapes.
constexpr float kBandHoleAtLeast = 0.3F;
constexpr float kBandPixelsAtLeast = 48;
constexpr float kRingBandPixelsAtLeast = 100;
constexpr float kOctagonPixelsAtLeast = 64;

// The sides of a polygon round a circle of this radius in pixels that lies at most about two
// pixels outside it.
int polygonSides(float radius) {
  const auto sides = static_cast<int>(std::ceil(kPi * std::sqrt(std::max(radius, 1.0F) / 4)));
  return std::clamp(sides, 8, 64);
}

// The width of a ring's band, as a share of its radius, and of a square outline's sides, as a
// share of its half side: the look's detail, or the shader's default.
float ringWidth(const SpriteLook& look) {
  return look.detail > 0 ? look.detail : (look.shape == Shape::Ring ? 0.1F : 0.15F);
}
float frameWidth(const SpriteLook& look) { return look.detail > 0 ? look.detail : 0.12F; }

}  // namespace

ShapeAxes axesOf(const DrawShape& shape) {
  const float angle = shape.rotation * kDegreesToRadians;
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  if (shape.turnX == 0 && shape.turnY == 0) return {{c, s}, {-s, c}, false};
  const float ax = shape.turnX * kDegreesToRadians;
  const float ay = shape.turnY * kDegreesToRadians;
  const float cx = std::cos(ax);
  const float sx = std::sin(ax);
  const float cy = std::cos(ay);
  const float sy = std::sin(ay);
  // The first two rows of the turn about y, then x, then z: what the camera sees of it.
  return {{cy * c + sy * sx * s, cx * s}, {sy * sx * c - cy * s, cx * c}, true};
}

glm::vec2 ShapeAxes::pixel() const {
  if (!tilted) return {1, 1};
  const float across = std::abs(area());
  return {glm::length(y) / across, glm::length(x) / across};
}

bool holeHoldsView(const DrawShape& shape, glm::vec2 centre, glm::vec2 half, const ShapeAxes& axes,
                   glm::vec2 viewSize) {
  // A ring or square outline that has grown past the screen shades a quad far larger than the
  // view for a band that lies wholly outside it: when every corner of the view is inside the
  // hole, the outline draws nothing and is left out. Its widths are the shader's.
  const Shape kind = shape.look.shape;
  const bool ring = kind == Shape::Ring || kind == Shape::RainbowRing;
  if ((!ring && kind != Shape::Frame) || axes.tilted || viewSize.x <= 0) return false;
  const float c = axes.x.x;
  const float s = axes.x.y;
  constexpr float kEdgePixels = 2;  // the band's fading edge, and a pixel to spare
  for (glm::vec2 corner :
       {glm::vec2{0, 0}, glm::vec2{viewSize.x, 0}, viewSize, glm::vec2{0, viewSize.y}}) {
    // Into the shape's own frame: y up, unturned.
    const glm::vec2 d{corner.x - centre.x, centre.y - corner.y};
    const glm::vec2 local{d.x * c + d.y * s, -d.x * s + d.y * c};
    if (ring) {
      const float width = ringWidth(shape.look);
      const glm::vec2 p = local / half;
      const float edge = kEdgePixels / std::min(half.x, half.y);
      if (glm::length(p) >= 1 - width - edge) return false;
    } else {
      const float halfSide = std::min(half.x, half.y);
      const float width = frameWidth(shape.look) * halfSide;
      const glm::vec2 hole = half - width - kEdgePixels;
      if (std::abs(local.x) >= hole.x || std::abs(local.y) >= hole.y) return false;
    }
  }
  return true;
}

float fitShape(const DrawShape& shape, glm::vec2 centre, glm::vec2 half, const ShapeAxes& axes,
               float fill, glm::vec2 viewSize, bool plain, std::vector<ShapeVertex>& vertices) {
  // The square reaches a pixel past the shape so that its fading edge is not cut off.
  const glm::vec2 reach = half + axes.pixel();
  float pixels = 0;
  const auto colour = toBytes(shape.look.colour);
  const auto rim = toBytes(shape.look.rimColour);
  // A colour whose alpha is 0 as a byte draws nothing, its rim included.
  if (colour[3] == 0) return 0;
  const Shape kind = shape.look.shape;
  const float kindNumber = static_cast<float>(kind);
  const float additive = shape.blend == Blend::Additive ? 1.0F : 0.0F;
  // One quad of the shape's geometry, its corners in the shape's own frame (pixels, y up, in
  // order round it). The shader works from that frame alone, so any piece of the shape's square
  // draws the same pixels there as the square would; a piece wholly off the view is left out.
  auto piece = [&](std::array<glm::vec2, 4> corners) {
    std::array<glm::vec2, 4> at{};
    for (std::size_t i = 0; i < 4; ++i) {
      const glm::vec2 local = corners.at(i);
      at.at(i) = {centre.x + local.x * axes.x.x + local.y * axes.y.x,
                  centre.y - (local.x * axes.x.y + local.y * axes.y.y)};
    }
    auto beyond = [&](auto outside) { return std::all_of(at.begin(), at.end(), outside); };
    if (beyond([](glm::vec2 p) { return p.x < 0; }) ||
        beyond([&](glm::vec2 p) { return p.x > viewSize.x; }) ||
        beyond([](glm::vec2 p) { return p.y < 0; }) ||
        beyond([&](glm::vec2 p) { return p.y > viewSize.y; })) {
      return;
    }
    // Its area, or that of its bounds within the view where that is less.
    float area = 0;
    glm::vec2 low = at[0];
    glm::vec2 high = at[0];
    for (std::size_t i = 0; i < 4; ++i) {
      const glm::vec2 a = at.at(i);
      const glm::vec2 b = at.at((i + 1) % 4);
      area += a.x * b.y - b.x * a.y;
      low = glm::min(low, a);
      high = glm::max(high, a);
    }
    const glm::vec2 seen = glm::min(high, viewSize) - glm::max(low, glm::vec2{0, 0});
    pixels += std::min(std::abs(area) / 2, std::max(seen.x, 0.0F) * std::max(seen.y, 0.0F));
    for (std::size_t i = 0; i < 4; ++i) {
      vertices.push_back({at.at(i).x, at.at(i).y, corners.at(i).x, corners.at(i).y, half.x, half.y,
                          colour, rim, kindNumber, shape.look.rimWidth, shape.look.detail, fill,
                          shape.look.phase, additive});
    }
  };
  // The shape's square, or a box within it, about its centre.
  auto box = [&](glm::vec2 corner) {
    piece({-corner, glm::vec2{corner.x, -corner.y}, corner, glm::vec2{-corner.x, corner.y}});
  };

  // The fitted pieces below keep their margins in the shape's own pixels; a shape turned out of
  // the screen's plane, which is rare, goes on its whole square.
  if (plain || axes.tilted) {
    box(reach);
    return pixels;
  }
  const float smaller = std::min(half.x, half.y);
  const float larger = std::max(half.x, half.y);
  if (kind == Shape::Ring || kind == Shape::RainbowRing) {
    // A thin ring shades only its band: a polygon round the outer edge, less one within the
    // inner edge, both a pixel and a half clear of the band in the unit circle's frame.
    const float width = ringWidth(shape.look);
    const float margin = 1.5F / smaller;
    const float inner = 1 - width - margin;
    if (inner > kBandHoleAtLeast && larger >= kRingBandPixelsAtLeast) {
      // A ring filled part of the way shades only its sector, clockwise from the top, and a
      // pixel and a half past each of its edges where they are nearest the middle.
      const float spare = 1.5F / (inner * smaller);
      const float turn = std::min(2 * kPi, fill * 2 * kPi + 2 * spare);
      const float start = turn < 2 * kPi ? kPi / 2 + spare : kPi / 2;
      const auto sides = static_cast<int>(
          std::ceil(static_cast<float>(polygonSides(larger * (1 + margin))) * turn / (2 * kPi)));
      const float step = turn / static_cast<float>(sides);
      const float outer = (1 + margin) / std::cos(step / 2);
      glm::vec2 previous{std::cos(start), std::sin(start)};
      for (int i = 1; i <= sides; ++i) {
        const float a = start - step * static_cast<float>(i);
        const glm::vec2 next{std::cos(a), std::sin(a)};
        piece({previous * outer * half, next * outer * half, next * inner * half,
               previous * inner * half});
        previous = next;
      }
      return pixels;
    }
  } else if (kind == Shape::Frame) {
    // A square outline shades only its four sides, from the quad's edge to a pixel and a half
    // inside the hole.
    const float width = frameWidth(shape.look) * smaller;
    const glm::vec2 hole = half - width - 1.5F;
    if (hole.x > kBandHoleAtLeast * half.x && hole.y > kBandHoleAtLeast * half.y &&
        larger >= kBandPixelsAtLeast) {
      const glm::vec2 o = reach;
      const glm::vec2 h = hole;
      piece({glm::vec2{-o.x, o.y}, o, glm::vec2{h.x, h.y}, glm::vec2{-h.x, h.y}});
      piece({o, glm::vec2{o.x, -o.y}, glm::vec2{h.x, -h.y}, h});
      piece({glm::vec2{o.x, -o.y}, -o, -h, glm::vec2{h.x, -h.y}});
      piece({-o, glm::vec2{-o.x, o.y}, glm::vec2{-h.x, h.y}, -h});
      return pixels;
    }
  } else if (kind == Shape::Triangle) {
    // The triangle itself, its sides a pixel and a half further out, which moves its corners
    // twice that; an outline less the triangle a pixel and a half inside its line.
    const glm::vec2 middle{0, -0.25F * smaller};  // the triangle's centre in the quad
    const std::array<glm::vec2, 3> toward{
        {glm::vec2{0, 1}, glm::vec2{-0.866F, -0.5F}, glm::vec2{0.866F, -0.5F}}};
    const float outer = smaller + 3;
    const float inner = smaller - 2 * (shape.look.detail * smaller + 1.5F);
    if (shape.look.detail > 0 && inner > kBandHoleAtLeast * smaller &&
        smaller >= kBandPixelsAtLeast) {
      for (std::size_t i = 0; i < 3; ++i) {
        const glm::vec2 from = toward.at(i);
        const glm::vec2 to = toward.at((i + 1) % 3);
        piece({middle + from * outer, middle + to * outer, middle + to * inner,
               middle + from * inner});
      }
    } else {
      const glm::vec2 top = middle + toward[0] * outer;
      piece({top, top, middle + toward[1] * outer, middle + toward[2] * outer});
    }
    return pixels;
  } else if (kind == Shape::Streak) {
    // A streak is a line along x no thicker than its head.
    const float thickness = (shape.look.detail > 0 ? shape.look.detail : 0.12F) * half.y;
    box({reach.x, std::min(reach.y, thickness + 1.5F)});
    return pixels;
  }

  // Round shapes reach no further than their circle; a fading dot only as far as its light is
  // at least 0.4 of a step of an 8-bit channel, as any less leaves the pixel as it was.
  float radius = 0;  // in the unit circle's frame; 0 for a shape drawn on its whole quad
  if (kind == Shape::SoftDot) {
    // How far the dot's middle moves a pixel, in steps of a channel: by its cover, or by its
    // light alone when it adds that.
    const float brightest = static_cast<float>(std::max({colour[0], colour[1], colour[2]}));
    const float alpha = static_cast<float>(colour[3]);
    const float strength = additive > 0 ? brightest * alpha / 255 : alpha;
    if (strength <= 0) return 0;
    // That falls off as (1 - r^2)^2; past this radius it is below 0.4 of a step.
    const float falloff = std::sqrt(0.4F / strength);
    if (falloff >= 1) return 0;
    radius = std::sqrt(1 - falloff);
  } else if (kind == Shape::Disc || kind == Shape::RainbowDisc) {
    radius = 1 + 1.5F / smaller;
  }
  if (radius > 0 && larger * radius >= kOctagonPixelsAtLeast) {
    // An octagon round the circle, in three quads: about a sixth fewer pixels than the square.
    std::array<glm::vec2, 8> octagon{};
    const float out = radius / std::cos(kPi / 8);
    for (std::size_t i = 0; i < 8; ++i) {
      const float a = kPi / 4 * static_cast<float>(i);
      octagon.at(i) = glm::vec2{std::cos(a), std::sin(a)} * out * half;
    }
    piece({octagon[0], octagon[1], octagon[2], octagon[3]});
    piece({octagon[0], octagon[3], octagon[4], octagon[7]});
    piece({octagon[4], octagon[5], octagon[6], octagon[7]});
    return pixels;
  }
  box(radius > 0 ? glm::min(reach, half * radius) : reach);
  return pixels;
}

}  // namespace crosstap
