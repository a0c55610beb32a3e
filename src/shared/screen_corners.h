#pragma once

// Logging the screen's corners, as the effects sized by the screen do when they start.

#include <spdlog/spdlog.h>

#include "engine/camera.h"

namespace crosstap {

/// Writes the screen's top-left and bottom-right corners to the debug log, each as "x, y": what
/// the effects sized by the screen note when they start.
inline void logScreenCorners(const Camera& camera) {
  const glm::vec3 topLeft = camera.screenTopLeft();
  const glm::vec3 bottomRight = camera.screenBottomRight();
  spdlog::debug("{}, {}", topLeft.x, topLeft.y);
  spdlog::debug("{}, {}", bottomRight.x, bottomRight.y);
}

}  // namespace crosstap
