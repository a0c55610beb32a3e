#pragma once

// The desktop renderer: draws the game's frames with OpenGL ES 3.0, letterboxed into the window,
// and saves the last one as a PNG.

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/render.h"
#include "platform/letterbox.h"

namespace crosstap {

/// Draws the game's frames with OpenGL ES 3.0: every shape and glyph of a frame goes into one
/// vertex buffer, drawn in a few draw calls, each with a shader of only the shapes it holds.
/// Shapes are computed from their distance fields in the fragment shader, so they stay crisp at
/// any window size, on geometry that covers little more than their visible pixels; text is
/// rendered at the real pixel size it shows at.
///
/// Made by the Window once its GL context is current, and used only while that context is.
class GlRenderer final : public Renderer {
 public:
  /// `fontDir` holds quicksand/Quicksand-{Regular,Bold,Light}.ttf and wqy/wqy-microhei.ttc.
  /// Throws std::runtime_error when the shaders or the main fonts cannot be loaded.
  explicit GlRenderer(const std::string& fontDir);
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  /// The size in pixels of the window's drawable area, which frames are letterboxed into.
  void setViewport(int drawableWidth, int drawableHeight);

  /// Readies the GPU before the first frame of a game whose screen is `screen` pixels: builds
  /// and runs once the shader code that every frame needs and, with `meshes`, the 3D pass and its
  /// layer at the view's size. A software GPU compiles that code when it is first drawn with,
  /// which would fall into the first frames shown. Draws only into the back buffer, which the
  /// next frame clears, and leaves no last frame for `writePng`.
  void prepare(glm::ivec2 screen, bool meshes);
  void draw(const DrawList& frame) override;
  /// Draws the last frame again, at exactly the game's screen size, and saves it as a PNG.
  /// Returns false when there is no frame yet or the file cannot be written.
  bool writePng(const std::string& path) override;

  /// How many draw calls the last frame took.
  [[nodiscard]] int lastDrawCalls() const;
  /// How many outlines the last frame left out because their hole held the whole view.
  [[nodiscard]] int lastSkippedOutlines() const;
  /// Draws every shape on its whole square with the one shader that holds every shape (true),
  /// or on geometry fitted to its visible pixels with a shader of only the shapes drawn together
  /// (false, the default). Both give the same picture; tests compare them.
  void setPlainDrawing(bool plain);
  /// Copies the multisampled mesh layer into a plain texture before laying it over the frame
  /// (true), as a GPU without OpenGL ES 3.1 must, or averages its samples in the pass that lays
  /// it over (false, the default where the GPU can). Both give the same picture; tests compare
  /// them.
  void setMeshLayerResolvedByCopy(bool copied);
  /// Lights every mesh pixel by pixel (true), or a faceted mesh, whose every triangle has one
  /// normal and one paint, once a corner (false, the default). Both give the same picture; tests
  /// compare them.
  void setMeshesLitPerPixel(bool all);
  /// Waits until the GPU has finished every frame sent so far, so a frame can be timed whole.
  void finish();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace crosstap
