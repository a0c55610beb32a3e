// The 2D batcher: a frame's shapes and glyphs in one buffer, split into draws that pay.

#include "platform/shape_batch.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/common.hpp>

#include "platform/gl_program.h"

namespace crosstap {

namespace {

// A draw call costs about as much as this many soft-dot pixels.
constexpr float kDrawCallCost = 6000;
// Draw calls the shapes of a frame may be split into, all batches together; a batch past that
// is one draw, as the frame's meshes need their own.
constexpr int kMaxShapeDraws = 12;

}  // namespace

ShapeBatch::ShapeBatch(DrawCounts& counts) : counts_(counts) {
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  constexpr GLsizei kStride = sizeof(ShapeVertex);
  vertexAttribute(0, 2, GL_FLOAT, kStride, offsetof(ShapeVertex, x));
  vertexAttribute(1, 2, GL_FLOAT, kStride, offsetof(ShapeVertex, u));
  vertexAttribute(2, 2, GL_FLOAT, kStride, offsetof(ShapeVertex, halfX));
  vertexAttribute(3, 4, GL_UNSIGNED_BYTE, kStride, offsetof(ShapeVertex, colour));
  vertexAttribute(4, 4, GL_UNSIGNED_BYTE, kStride, offsetof(ShapeVertex, rim));
  vertexAttribute(5, 4, GL_FLOAT, kStride, offsetof(ShapeVertex, shape));
  vertexAttribute(6, 1, GL_FLOAT, kStride, offsetof(ShapeVertex, phase));
  vertexAttribute(7, 1, GL_FLOAT, kStride, offsetof(ShapeVertex, additive));
  glBindVertexArray(0);
}

ShapeBatch::~ShapeBatch() {
  if (ibo_ != 0) glDeleteBuffers(1, &ibo_);
  if (vbo_ != 0) glDeleteBuffers(1, &vbo_);
  if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
}

void ShapeBatch::begin(glm::vec2 viewSize) {
  use();
  clipScale_ = {2.0F / viewSize.x, 2.0F / viewSize.y};
  if (shaders_.anyWanted() && shaders_.variant(kAllFeatures).drawn) warmVariant();
  viewSize_ = viewSize;
  vertices_.clear();
  counts_.shapeDraws = 0;
}

void ShapeBatch::use() const { glUseProgram(shaders_.whole()); }

void ShapeBatch::addShape(const DrawShape& shape, glm::vec2 centre, float pixelsPerUnit) {
  // The world passes the look's fill on in the shape's; an element may set either.
  const float fill = std::min({shape.fill, shape.look.fill, 1.0F});
  if (fill <= 0) return;
  const glm::vec2 half = glm::abs(shape.size) * (0.5F * pixelsPerUnit);
  if (half.x < 1e-3F || half.y < 1e-3F) return;
  const ShapeAxes axes = axesOf(shape);
  // Seen edge-on, a shape covers nothing.
  if (axes.tilted && std::abs(axes.area()) < 1e-4F) return;
  if (holeHoldsView(shape, centre, half, axes, viewSize_)) {
    ++counts_.skippedOutlines;
    return;
  }
  const std::size_t first = vertices_.size();
  const float pixels = fitShape(shape, centre, half, axes, fill, viewSize_, plain, vertices_);
  noteRun(featuresOf(shape.look.shape, fill), first, pixels);
}
void ShapeBatch::addGlyph(const std::array<ShapeVertex, 4>& quad, float pixels) {
  vertices_.insert(vertices_.end(), quad.begin(), quad.end());
  noteRun(kGlyphFeature, vertices_.size() - 4, pixels);
}

void ShapeBatch::flush() {
  if (vertices_.empty()) return;
  const std::size_t quads = vertices_.size() / 4;
  glBindVertexArray(vao_);
  if (quads > indexQuads_) {
    std::size_t capacity = std::max<std::size_t>(indexQuads_, 1024);
    while (capacity < quads) capacity *= 2;
    std::vector<GLuint> indices;
    indices.reserve(capacity * 6);
    for (std::size_t q = 0; q < capacity; ++q) {
      const auto base = static_cast<GLuint>(q * 4);
      for (GLuint corner : {0U, 1U, 2U, 0U, 2U, 3U}) indices.push_back(base + corner);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);
    indexQuads_ = capacity;
  }
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(ShapeVertex)),
               vertices_.data(), GL_STREAM_DRAW);

  // The runs_ are split into draws greedily: a run joins the draw before it unless drawing it on
  // its own, in a cheaper variant, saves more than a draw call costs. Should that give too many
  // draws, calls are priced higher until it does not.
  struct Draw {
    std::uint32_t features = 0;
    std::size_t quads = 0;
    float pixels = 0;
  };
  if (!plain) {
    for (const Run& run : runs_) shaders_.want(run.features);
  }
  std::vector<Draw> draws;
  for (float callCost = kDrawCallCost;; callCost *= 4) {
    draws.clear();
    for (const Run& run : runs_) {
      if (!draws.empty()) {
        Draw& last = draws.back();
        const std::uint32_t joined = last.features | run.features;
        const float together =
            (last.pixels + run.pixels) * variantCost(shaders_.warmVariantFor(joined, plain));
        const float apart =
            last.pixels * variantCost(shaders_.warmVariantFor(last.features, plain)) + callCost +
            run.pixels * variantCost(shaders_.warmVariantFor(run.features, plain));
        if (together <= apart) {
          last.features = joined;
          last.quads += run.quads;
          last.pixels += run.pixels;
          continue;
        }
      }
      draws.push_back({run.features, run.quads, run.pixels});
    }
    if (static_cast<int>(draws.size()) <= std::max(1, kMaxShapeDraws - counts_.shapeDraws)) break;
  }
  std::size_t first = 0;
  for (const Draw& draw : draws) {
    ShapeShaders::Variant& shader = shaders_.variant(shaders_.warmVariantFor(draw.features, plain));
    shader.drawn = true;
    glUseProgram(shader.program);
    glUniform2f(shader.pixelToClip, clipScale_.x, clipScale_.y);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(draw.quads * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(first * 6 * sizeof(GLuint)));  // NOLINT: GL's
    first += draw.quads;
    ++counts_.drawCalls;
    ++counts_.shapeDraws;
  }
  vertices_.clear();
  runs_.clear();
}
void ShapeBatch::noteRun(std::uint32_t features, std::size_t firstVertex, float pixels) {
  const std::size_t quads = (vertices_.size() - firstVertex) / 4;
  if (quads == 0) return;
  if (!runs_.empty() && runs_.back().features == features) {
    runs_.back().quads += quads;
    runs_.back().pixels += pixels;
  } else {
    runs_.push_back({features, quads, pixels});
  }
}
// The software rasteriser compiles a shader for the state it is drawn in when it is first
// drawn. Each frame draws a clear pixel with one variant that shapes have wanted and that is not
// drawn yet, so the compiles are spread over frames, one each, instead of all falling into the
// frame where their shapes first show.
void ShapeBatch::warmVariant() {
  const std::optional<std::uint32_t> cold = shaders_.nextWanted();
  if (!cold) return;
  const std::uint32_t features = *cold;
  shaders_.variant(features).drawn = true;  // it is, just below
  const int calls = counts_.drawCalls;
  const int shapeCalls = counts_.shapeDraws;
  const ShapeVertex clear{0, 0, 0, 0, 1, 1, {}, {}, 0, 0, 0, 1, 0, 0};
  std::array<ShapeVertex, 4> quad{clear, clear, clear, clear};
  quad[1].x = quad[2].x = quad[2].y = quad[3].y = 1;
  vertices_.insert(vertices_.end(), quad.begin(), quad.end());
  runs_.push_back({features, 1, 0});
  flush();
  counts_.drawCalls = calls;
  counts_.shapeDraws = shapeCalls;
}
}  // namespace crosstap
