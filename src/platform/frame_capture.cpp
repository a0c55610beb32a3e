// A frame drawn again offscreen at the game's size and written as a PNG.

#include "platform/frame_capture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <spdlog/spdlog.h>

namespace crosstap {

// Draws a frame through the caller's function into a temporary renderbuffer, reads the pixels
// back, turns them the right way up and passes them to SDL_image. It needs a current GL context.
// The caller's framebuffer is bound again and the GL objects are deleted before the result is
// checked, so each return after the size check leaves none of them behind.
bool captureFrame(int width, int height, GLint restore, const std::function<void()>& draw,
                  const std::string& path) {
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
  if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) return false;

  // GL holds an error until it is read, so older ones are drained here; otherwise the check after
  // glReadPixels would count them against this capture.
  while (glGetError() != GL_NO_ERROR) {
  }
  GLuint colour = 0;
  GLuint framebuffer = 0;
  glGenRenderbuffers(1, &colour);
  glBindRenderbuffer(GL_RENDERBUFFER, colour);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
  // Width is widened first so that the whole product is computed as size_t.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (ok) {
    draw();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    ok = glGetError() == GL_NO_ERROR;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(restore));
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteRenderbuffers(1, &colour);
  if (!ok) return false;

  // GL's rows run bottom-up and an image's top-down. The screen is opaque.
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> image(pixels.size());
  for (int y = 0; y < height; ++y) {
    // With a height of 3, image row 0 comes from GL row 2, row 1 from row 1 and row 2 from row 0.
    std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row), row,
                image.begin() + static_cast<std::ptrdiff_t>(y * row));
  }
  for (std::size_t i = 3; i < image.size(); i += 4) image[i] = 255;
  // The surface only borrows the vector's memory, so `image` must outlive it.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      image.data(), width, height, 32, static_cast<int>(row), SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return false;
  const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  if (!saved) spdlog::warn("cannot write {}: {}", path, IMG_GetError());
  return saved;
}

}  // namespace crosstap
