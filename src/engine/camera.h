#pragma once

// The camera: world units, canvas units and screen pixels, and the mappings between them.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace crosstap {

/// The orthographic camera: centred on the origin, `kWorldHeight` units high, screen pixels with
/// the origin at the top left and y pointing down.
class Camera {
 public:
  static constexpr float kWorldHeight = 10;
  static constexpr float kCanvasWidth = 720;

  Camera(int screenWidth, int screenHeight) : width_(screenWidth), height_(screenHeight) {}

  [[nodiscard]] int screenWidth() const { return width_; }
  [[nodiscard]] int screenHeight() const { return height_; }
  [[nodiscard]] float worldHeight() const { return kWorldHeight; }
  [[nodiscard]] float worldWidth() const { return kWorldHeight * aspect(); }
  [[nodiscard]] float aspect() const {
    return static_cast<float>(width_) / static_cast<float>(height_);
  }
  [[nodiscard]] float canvasHeight() const { return kCanvasWidth / aspect(); }

  /// Screen pixel to world point. The screen's y grows downwards, the world's upwards.
  [[nodiscard]] glm::vec3 screenToWorld(glm::vec3 screen) const {
    const float unitsPerPixel = kWorldHeight / static_cast<float>(height_);
    return {(screen.x - static_cast<float>(width_) / 2) * unitsPerPixel,
            (static_cast<float>(height_) / 2 - screen.y) * unitsPerPixel, screen.z};
  }
  [[nodiscard]] glm::vec2 worldToScreen(glm::vec2 world) const {
    const float pixelsPerUnit = static_cast<float>(height_) / kWorldHeight;
    return {world.x * pixelsPerUnit + static_cast<float>(width_) / 2,
            static_cast<float>(height_) / 2 - world.y * pixelsPerUnit};
  }
  [[nodiscard]] glm::vec2 canvasToWorld(glm::vec2 canvas) const {
    return canvas * (kWorldHeight / canvasHeight());
  }
  [[nodiscard]] glm::vec2 worldToCanvas(glm::vec2 world) const {
    return world * (canvasHeight() / kWorldHeight);
  }

  /// The visible area's corners in world units: (left edge, top edge) and (right edge, bottom
  /// edge). Half the screen's width, the right edge's x, is the size unit of many effects.
  [[nodiscard]] glm::vec3 screenTopLeft() const { return {-worldWidth() / 2, kWorldHeight / 2, 0}; }
  [[nodiscard]] glm::vec3 screenBottomRight() const {
    return {worldWidth() / 2, -kWorldHeight / 2, 0};
  }

 private:
  int width_;
  int height_;
};

}  // namespace crosstap
