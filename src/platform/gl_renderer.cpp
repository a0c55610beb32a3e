// The renderer's frame: the bars and the background, then the interface behind the world, the
// world's shapes and meshes merged back to front, and the interface in front; the parts it
// draws with live in shape_batch (2D), text_drawing (text) and mesh_layer (3D).

#include "platform/gl_renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <memory>
#include <optional>

#include <glm/ext/matrix_transform.hpp>

#include "platform/frame_capture.h"
#include "platform/mesh_layer.h"
#include "platform/shape_batch.h"
#include "platform/text_drawing.h"

namespace crosstap {

namespace {

// The bars beside a letterboxed frame: very dark and neutral, so that they read as no screen.
constexpr Colour kBarColour{0.035F, 0.035F, 0.035F, 1};

// A point of the world or the canvas in the view's pixels, y down, from the view's centre.
glm::vec2 inView(glm::vec2 viewCentre, glm::vec2 point, float pixelsPerUnit) {
  return {viewCentre.x + point.x * pixelsPerUnit, viewCentre.y - point.y * pixelsPerUnit};
}

}  // namespace

struct GlRenderer::Impl {
  DrawCounts counts;
  ShapeBatch shapes{counts};
  TextDrawer text;
  MeshPass meshes{counts, shapes, text.atlasTexture()};
  GLint windowFramebuffer = 0;
  glm::ivec2 drawable{0, 0};
  std::optional<DrawList> last;
  int lastDrawCalls = 0;
  int lastSkippedOutlines = 0;

  void render(const DrawList& frame, ViewRect view, glm::ivec2 target);
  void renderToWindow(const DrawList& frame);
  void addCanvas(const CanvasItem& item, glm::vec2 viewCentre, float pixelsPerUnit);
};

void GlRenderer::Impl::addCanvas(const CanvasItem& item, glm::vec2 viewCentre,
                                 float pixelsPerUnit) {
  if (item.isText) {
    text.add(item.text, inView(viewCentre, item.text.centre, pixelsPerUnit), pixelsPerUnit, shapes);
  } else {
    shapes.addShape(item.shape, inView(viewCentre, item.shape.centre, pixelsPerUnit),
                    pixelsPerUnit);
  }
}

void GlRenderer::Impl::render(const DrawList& frame, ViewRect view, glm::ivec2 target) {
  GLint targetFramebuffer = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &targetFramebuffer);
  meshes.begin(targetFramebuffer, !frame.meshes.empty());
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, target.x, target.y);
  glClearColor(kBarColour.r, kBarColour.g, kBarColour.b, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  if (view.width <= 0 || view.height <= 0) return;

  // GL counts rows from the bottom.
  const int glY = target.y - view.y - view.height;
  glEnable(GL_SCISSOR_TEST);
  glScissor(view.x, glY, view.width, view.height);
  const Colour bg = frame.background;
  glClearColor(std::clamp(bg.r, 0.0F, 1.0F), std::clamp(bg.g, 0.0F, 1.0F),
               std::clamp(bg.b, 0.0F, 1.0F), 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glViewport(view.x, glY, view.width, view.height);

  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  const glm::vec2 viewSize{static_cast<float>(view.width), static_cast<float>(view.height)};
  shapes.begin(viewSize);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, text.atlasTexture());

  const glm::vec2 viewCentre{static_cast<float>(view.width) / 2,
                             static_cast<float>(view.height) / 2};
  const float worldHeight = frame.worldHeight > 0 ? frame.worldHeight : 10.0F;
  const float canvasWidth = frame.canvasWidth > 0 ? frame.canvasWidth : 720.0F;
  const float perWorldUnit = static_cast<float>(view.height) / worldHeight;
  const float perCanvasUnit = static_cast<float>(view.width) / canvasWidth;

  for (const CanvasItem& item : frame.behind) addCanvas(item, viewCentre, perCanvasUnit);
  // The world's shapes and meshes, both sorted back to front, merged: each run of meshes that
  // no shape comes between is drawn once the shapes behind it are.
  const glm::vec3 worldToClip{2.0F * perWorldUnit / static_cast<float>(view.width),
                              2.0F / worldHeight, 1.0F / 100.0F};
  std::size_t next = 0;
  auto shapesUpTo = [&](const DrawMesh* mesh) {
    for (; next < frame.world.size() && (mesh == nullptr || drawnBefore(frame.world[next], *mesh));
         ++next) {
      const DrawShape& shape = frame.world[next];
      shapes.addShape(shape, inView(viewCentre, shape.centre, perWorldUnit), perWorldUnit);
    }
  };
  const DrawMesh* run = frame.meshes.data();
  for (std::size_t i = 0; i < frame.meshes.size();) {
    shapesUpTo(&run[i]);
    std::size_t end = i + 1;
    while (end < frame.meshes.size() &&
           (next >= frame.world.size() || !drawnBefore(frame.world[next], run[end]))) {
      ++end;
    }
    meshes.draw(run + i, run + end, view, glY, worldToClip);
    i = end;
  }
  shapesUpTo(nullptr);
  for (const CanvasItem& item : frame.front) addCanvas(item, viewCentre, perCanvasUnit);
  shapes.flush();
  glDisable(GL_SCISSOR_TEST);
}

// What was made before a failure goes with the Impl.
GlRenderer::GlRenderer(const std::string& fontDir) : impl_(std::make_unique<Impl>()) {
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &impl_->windowFramebuffer);
  impl_->text.open(fontDir);
}

GlRenderer::~GlRenderer() = default;

void GlRenderer::setViewport(int drawableWidth, int drawableHeight) {
  impl_->drawable = {drawableWidth, drawableHeight};
}

void GlRenderer::Impl::renderToWindow(const DrawList& frame) {
  const glm::ivec2 target = drawable.x > 0 && drawable.y > 0
                                ? drawable
                                : glm::ivec2{frame.screenWidth, frame.screenHeight};
  counts = {};
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(windowFramebuffer));
  render(frame, letterbox(target, {frame.screenWidth, frame.screenHeight}), target);
}

// A frame of one dot, drawn with the shader that holds every shape as every shape is until its
// own variant is warm, and of a row of small panes of glass, which make the mesh layer and build
// the glass code that the mesh pass would otherwise warm up before its first meshes; there are
// as many as a run of scattered shards, which is cleared in a draw of its own.
void GlRenderer::prepare(glm::ivec2 screen, bool meshes) {
  DrawList frame;
  frame.screenWidth = screen.x;
  frame.screenHeight = screen.y;
  DrawShape dot;
  dot.look.shape = Shape::SoftDot;
  dot.size = {0.1F, 0.1F};
  frame.world.push_back(dot);
  if (meshes) {
    auto pane = std::make_shared<Mesh>();
    const glm::vec3 towards{0, 0, -1};
    const std::uint32_t a = pane->add({-0.1F, -0.1F, 0}, towards);
    const std::uint32_t b = pane->add({-0.1F, 0.1F, 0}, towards);
    const std::uint32_t c = pane->add({0.1F, 0.1F, 0}, towards);
    const std::uint32_t d = pane->add({0.1F, -0.1F, 0}, towards);
    pane->triangle(a, b, c);
    pane->triangle(a, c, d);
    DrawMesh glass;
    glass.mesh = std::move(pane);
    glass.material.colour = kWhite.withAlpha(0.1F);
    glass.material.translucent = true;
    for (int i = 0; i < 16; ++i) {
      glass.model = glm::translate(glm::mat4(1), {static_cast<float>(i - 8) * 0.3F, 0, 0});
      frame.meshes.push_back(glass);
    }
    impl_->meshes.skipWarmUp();
  }
  impl_->renderToWindow(frame);
  glFinish();
}

void GlRenderer::draw(const DrawList& frame) {
  Impl& r = *impl_;
  r.last = frame;
  r.renderToWindow(frame);
  r.lastDrawCalls = r.counts.drawCalls;
  r.lastSkippedOutlines = r.counts.skippedOutlines;
}

bool GlRenderer::writePng(const std::string& path) {
  Impl& r = *impl_;
  if (!r.last) return false;
  const int width = r.last->screenWidth;
  const int height = r.last->screenHeight;
  return captureFrame(
      width, height, r.windowFramebuffer,
      [&] {
        r.render(*r.last, {0, 0, width, height}, {width, height});
      },
      path);
}

int GlRenderer::lastDrawCalls() const { return impl_->lastDrawCalls; }

int GlRenderer::lastSkippedOutlines() const { return impl_->lastSkippedOutlines; }

void GlRenderer::setPlainDrawing(bool plain) { impl_->shapes.plain = plain; }

void GlRenderer::setMeshesLitPerPixel(bool all) { impl_->meshes.setLitPerPixel(all); }

void GlRenderer::setMeshLayerResolvedByCopy(bool copied) {
  impl_->meshes.setResolvedByCopy(copied);
}

void GlRenderer::finish() { glFinish(); }

}  // namespace crosstap
