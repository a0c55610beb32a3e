#pragma once

// The move a confetti piece makes each frame towards one of the eight compass directions.

#include <array>

#include <glm/vec3.hpp>

namespace crosstap {

/// A frame's move of a confetti piece thrown towards one of the eight compass directions,
/// numbered from north clockwise. The diagonals move two thirds of a step on each axis, a
/// little faster than the straight ones, as the pop bursts always have.
constexpr glm::vec3 eightWayStep(int direction, float step) {
  const float s = step;
  const float d = step / 3 * 2;
  const std::array<glm::vec3, 8> steps{{{0, s, 0},
                                        {d, d, 0},
                                        {s, 0, 0},
                                        {d, -d, 0},
                                        {0, -s, 0},
                                        {-d, -d, 0},
                                        {-s, 0, 0},
                                        {-d, d, 0}}};
  return steps[static_cast<std::size_t>(direction) % 8];
}

}  // namespace crosstap
