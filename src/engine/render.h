#pragma once

// The drawing list a frame hands the renderer: shapes, meshes, text and canvas items, and the
// renderer interface.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/colour.h"
#include "engine/object.h"
#include "engine/shape.h"

namespace crosstap {

/// How a shape meets what is behind it: covering it, or adding its light to it as glow.
enum class Blend : std::uint8_t { Alpha, Additive };

/// A shape to draw: in world units for world objects, in canvas units for interface elements.
struct DrawShape {
  SpriteLook look;
  glm::vec2 centre{0, 0};
  glm::vec2 size{1, 1};  // full width and height
  float rotation = 0;    // degrees, counter-clockwise
  float fill = 1;        // radial fill from the top, clockwise
  float depth = 0;       // world z: greater is farther away
  Blend blend = Blend::Alpha;
  // Degrees about the shape's x and y axes. With `rotation` they turn it as an object is turned,
  // about its own y, then x, then z axis; the camera sees it foreshortened, mirrored past 90.
  float turnX = 0;
  float turnY = 0;
};

/// A lit mesh to draw, placed in the world by `model`.
struct DrawMesh {
  std::shared_ptr<const Mesh> mesh;
  Material material;
  glm::mat4 model{1};
  float depth = 0;  // its object's world z
  int order = 0;
};

/// Whether a world shape is painted before a mesh: it is farther, or as far and not in front by
/// draw order. Meshes and shapes are both sorted by depth and order, so the two lists merge.
[[nodiscard]] inline bool drawnBefore(const DrawShape& shape, const DrawMesh& mesh) {
  if (shape.depth != mesh.depth) return shape.depth > mesh.depth;
  return shape.look.order <= mesh.order;
}

struct DrawText {
  Text text;
  glm::vec2 centre{0, 0};  // canvas units
};

/// An interface element's picture or its text, drawn in creation order.
struct CanvasItem {
  bool isText = false;
  DrawShape shape;
  DrawText text;
};

/// Everything one frame shows, from back to front: the background colour, interface elements
/// behind the world, the world sorted by depth, interface elements in front. The world's meshes
/// are sorted the same way (opaque before translucent at equal depth and order) and go between
/// its shapes where `drawnBefore` puts them.
struct DrawList {
  Colour background = kWhite;
  int screenWidth = 540;
  int screenHeight = 960;
  float worldHeight = 10;
  float canvasWidth = 720;
  std::vector<CanvasItem> behind;
  std::vector<DrawShape> world;
  std::vector<DrawMesh> meshes;
  std::vector<CanvasItem> front;
};

/// Draws frames with the real renderer.
class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void draw(const DrawList& frame) = 0;
  /// Writes the last drawn frame, at the game's screen size, to a PNG file.
  virtual bool writePng(const std::string& path) = 0;
};

}  // namespace crosstap
