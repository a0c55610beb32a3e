#pragma once

// What the renderer drew, read back as pixels: the tests that look at the screen share it.

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/gl_renderer.h"

namespace crosstap::testing {

struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
  [[nodiscard]] int sum() const { return r + g + b; }
  [[nodiscard]] int distance(Rgb o) const {
    return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b);
  }
};

/// How bright a pixel looks to the eye, from 0 (black) to 1 (white): its relative luminance.
inline double luminance(Rgb p) {
  auto linear = [](int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(p.r) + 0.7152 * linear(p.g) + 0.0722 * linear(p.b);
}

/// How far two luminances stand apart, from 1 (not at all) to 21 (black on white); large text
/// reads from about 3.
inline double contrast(double a, double b) {
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

/// A PNG read back into RGB rows, top to bottom.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;
  [[nodiscard]] Rgb at(int x, int y) const { return pixels.at(y * width + x); }
};

inline std::optional<Picture> readPng(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (loaded == nullptr) return std::nullopt;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) return std::nullopt;
  Picture picture{rgba->w, rgba->h, {}};
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      picture.pixels.push_back({row[x * 4], row[x * 4 + 1], row[x * 4 + 2]});
    }
  }
  SDL_FreeSurface(rgba);
  return picture;
}

/// Draws the frame and reads back what the renderer put on the screen. The PNG goes to the
/// temporary folder and is removed, unless KEEP is set, to look at.
inline std::optional<Picture> drawAndRead(GlRenderer& renderer, const DrawList& frame,
                                          const std::string& stem) {
  renderer.draw(frame);
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("crosstap-" + stem + "-" + std::to_string(getpid()) + ".png");
  const bool written = renderer.writePng(path.string());
  std::optional<Picture> picture = written ? readPng(path.string()) : std::nullopt;
  // A write that failed half way may have left a part of the file.
  if (!written || std::getenv("KEEP") == nullptr) std::filesystem::remove(path);
  return picture;
}

}  // namespace crosstap::testing
