#pragma once

// Letterboxing: where in the window's drawable area the game's picture goes, keeping its aspect.

#include <glm/vec2.hpp>

namespace crosstap {

/// A rectangle of the window's drawable pixels, from its top left corner.
struct ViewRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const ViewRect&, const ViewRect&) = default;
};

/// The largest rectangle of the game's aspect that fits the drawable area, centred in it. The
/// rest of the window shows dark bars.
[[nodiscard]] ViewRect letterbox(glm::ivec2 drawableSize, glm::ivec2 gameSize);

}  // namespace crosstap
