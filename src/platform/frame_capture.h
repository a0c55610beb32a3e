#pragma once

// Frame capture: a frame drawn again into an offscreen framebuffer of the game's screen size
// and saved as a PNG.

#include <GLES3/gl3.h>

#include <functional>
#include <string>

namespace crosstap {

/// Binds a fresh framebuffer of `width` x `height` pixels, calls `draw` to draw into it, reads
/// it back and writes it to `path` as an opaque PNG; then binds `restore` again. False when the
/// size is beyond the GPU's, the framebuffer cannot be made or the file cannot be written.
bool captureFrame(int width, int height, GLint restore, const std::function<void()>& draw,
                  const std::string& path);

}  // namespace crosstap
