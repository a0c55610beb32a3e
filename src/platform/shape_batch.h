#pragma once

// The 2D batcher: every shape and glyph of a frame goes into one vertex buffer, in drawing
// order, and is drawn in as few draw calls as pay, each with the cheapest shader variant that
// holds the shapes it draws.

#include <GLES3/gl3.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render.h"
#include "platform/shape_geometry.h"
#include "platform/shape_variants.h"

namespace crosstap {

/// What a frame's drawing has cost so far.
struct DrawCounts {
  int drawCalls = 0;
  int shapeDraws = 0;       // draws of shapes and glyphs
  int skippedOutlines = 0;  // outlines that held the whole view in their hole
};

/// Collects a frame's shapes and glyphs and draws them. Made while the GL context is current;
/// throws std::runtime_error when the shape shader does not build.
class ShapeBatch {
 public:
  explicit ShapeBatch(DrawCounts& counts);
  ~ShapeBatch();
  ShapeBatch(const ShapeBatch&) = delete;
  ShapeBatch& operator=(const ShapeBatch&) = delete;

  /// Starts the batch of a view of this many pixels: binds the whole shader and, while shapes
  /// drawn have wanted a variant that is cold, warms one of them with a clear pixel.
  void begin(glm::vec2 viewSize);
  /// Adds a shape centred at `centre` in the view's pixels (y down).
  void addShape(const DrawShape& shape, glm::vec2 centre, float pixelsPerUnit);
  /// Adds a glyph's quad, which covers about `pixels` of the view.
  void addGlyph(const std::array<ShapeVertex, 4>& quad, float pixels);
  /// Draws what is batched and empties the batch.
  void flush();
  /// Binds the whole shader again, after something else has drawn.
  void use() const;

  /// Whole squares and the whole shader, as a reference for tests.
  bool plain = false;

 private:
  // Consecutive quads of the batch that need the same features, and the pixels they cover.
  struct Run {
    std::uint32_t features = 0;
    std::size_t quads = 0;
    float pixels = 0;
  };

  void noteRun(std::uint32_t features, std::size_t firstVertex, float pixels);
  void warmVariant();

  DrawCounts& counts_;
  ShapeShaders shaders_;
  GLuint vao_ = 0;
  GLuint vbo_ = 0;
  GLuint ibo_ = 0;
  std::size_t indexQuads_ = 0;  // quads the index buffer covers
  std::vector<ShapeVertex> vertices_;
  std::vector<Run> runs_;
  glm::vec2 viewSize_{0, 0};
  glm::vec2 clipScale_{0, 0};
};

}  // namespace crosstap
