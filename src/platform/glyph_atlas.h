#pragma once

// The glyph atlas: each glyph's metrics, and the pixels of the glyphs drawn so far packed shelf
// by shelf into one single-channel texture, which is emptied and refilled when it is full.

#include <GLES3/gl3.h>

#include <cstdint>
#include <unordered_map>

#include "platform/fonts.h"

namespace crosstap {

class ShapeBatch;

/// A glyph of one font slot at one pixel size.
struct Glyph {
  int advance = 0;
  // The ink box relative to the pen on the baseline, y down, in pixels.
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool rendered = false;
  int atlasX = 0;
  int atlasY = 0;
  std::uint32_t generation = 0;  // the atlas generation its pixels are in; 0 for none
};

class GlyphAtlas {
 public:
  static constexpr int kSize = 2048;

  /// Makes the empty texture; the GL context must be current.
  GlyphAtlas();
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  [[nodiscard]] GLuint texture() const { return texture_; }
  /// The glyph of a key (`GlyphKey::packed`), its advance measured when it is first asked for.
  Glyph& glyph(std::uint64_t key, FontSet& fonts);
  /// Whether the glyph's pixels are in the atlas as it is now.
  [[nodiscard]] bool holds(const Glyph& g) const { return g.generation == generation_; }
  /// Renders the glyph and packs it in. When the atlas is full, what `batch` holds is drawn and
  /// the atlas starts again, so glyphs already used keep their pixels. False when the glyph
  /// cannot be drawn.
  bool place(Glyph& g, std::uint64_t key, FontSet& fonts, ShapeBatch& batch);

 private:
  void clear();

  GLuint texture_ = 0;
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
  std::uint32_t generation_ = 1;
  int shelfX_ = 0;
  int shelfY_ = 0;
  int shelfHeight_ = 0;
};

}  // namespace crosstap
