// Where the game's picture goes in the window: the largest rectangle of its aspect, centred.

#include "platform/letterbox.h"

#include <algorithm>
#include <cmath>

namespace crosstap {

ViewRect letterbox(glm::ivec2 drawableSize, glm::ivec2 gameSize) {
  if (drawableSize.x <= 0 || drawableSize.y <= 0 || gameSize.x <= 0 || gameSize.y <= 0) return {};
  const double scale = std::min(static_cast<double>(drawableSize.x) / gameSize.x,
                                static_cast<double>(drawableSize.y) / gameSize.y);
  const int width =
      std::clamp(static_cast<int>(std::lround(gameSize.x * scale)), 1, drawableSize.x);
  const int height =
      std::clamp(static_cast<int>(std::lround(gameSize.y * scale)), 1, drawableSize.y);
  return {(drawableSize.x - width) / 2, (drawableSize.y - height) / 2, width, height};
}

}  // namespace crosstap
