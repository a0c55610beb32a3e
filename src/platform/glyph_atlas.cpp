// Glyph metrics and the atlas their pixels are packed into.

#include "platform/glyph_atlas.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/shape_batch.h"

namespace crosstap {

namespace {

// Measures glyphs and packs their coverage into a single-channel texture. glyph() hands out a
// cached entry with its advance measured, and place() renders the ink, finds it room and uploads
// it. Cells fill a shelf from left to right, and shelves stack along y. When no shelf fits,
// packing restarts at the origin under a new generation number, so an entry with an older number
// can no longer count on its cell.
constexpr int kGlyphPadding = 1;

}  // namespace

GlyphAtlas::GlyphAtlas() {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const std::vector<std::uint8_t> zeros(static_cast<std::size_t>(kSize) * kSize, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, zeros.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlyphAtlas::~GlyphAtlas() {
  if (texture_ != 0) glDeleteTextures(1, &texture_);
}

Glyph& GlyphAtlas::glyph(std::uint64_t key, FontSet& fonts) {
  // Only a new key is measured; later calls return the stored entry, with whatever place() has
  // added to it.
  auto [it, fresh] = glyphs_.try_emplace(key);
  Glyph& g = it->second;
  if (fresh) {
    const GlyphKey id = GlyphKey::of(key);
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
    TTF_GlyphMetrics32(fonts.sized(id.slot, id.size), id.cp, &minX, &maxX, &minY, &maxY,
                       &g.advance);
  }
  return g;
}

// Neither the texture nor the glyph entries are erased. Entries keep their old generation number,
// and new cells overwrite the old pixels as they are uploaded.
void GlyphAtlas::clear() {
  ++generation_;
  shelfX_ = 0;
  shelfY_ = 0;
  shelfHeight_ = 0;
}

// SDL_ttf draws the glyph; it is packed shelf by shelf.
bool GlyphAtlas::place(Glyph& g, std::uint64_t key, FontSet& fonts, ShapeBatch& batch) {
  const GlyphKey id = GlyphKey::of(key);
  const auto cp = static_cast<Uint32>(id.cp);
  TTF_Font* font = fonts.sized(id.slot, id.size);

  // SDL_ttf puts the pen at the surface's left edge (further right when the glyph reaches left
  // of it) and the ascent at its top; the ink box is found by scanning the coverage.
  SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
  if (surface == nullptr) {
    // A glyph that cannot be rendered is marked as done with no width, so its entry describes no
    // ink.
    g.rendered = true;
    g.width = 0;
    return false;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  if (rgba == nullptr) return false;
  int minX = 0;
  int maxX = 0;
  int minY = 0;
  int maxY = 0;
  int advance = 0;
  TTF_GlyphMetrics32(font, cp, &minX, &maxX, &minY, &maxY, &advance);
  // A glyph with minX = -2 has its pen two pixels into the surface; with minX = 3 the pen is at
  // column 0.
  const int penX = -std::min(0, minX);
  auto alphaAt = [rgba](int x, int y) {
    return static_cast<const std::uint8_t*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3];
  };
  // The box starts inside out, so the first inked pixel sets all four sides, and x1 stays -1 when
  // there is no ink.
  int x0 = rgba->w;
  int y0 = rgba->h;
  int x1 = -1;
  int y1 = -1;
  for (int y = 0; y < rgba->h; ++y) {
    for (int x = 0; x < rgba->w; ++x) {
      if (alphaAt(x, y) == 0) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  }
  g.rendered = true;
  if (x1 < 0) {  // blank, like a space
    g.width = 0;
    g.height = 0;
    SDL_FreeSurface(rgba);
    return true;
  }
  // Offsets run from the pen on the baseline, y down: ink starting at row 5 under an ascent of 20
  // gives a top of -15.
  g.left = x0 - penX;
  g.top = y0 - TTF_FontAscent(font);
  g.width = x1 - x0 + 1;
  g.height = y1 - y0 + 1;

  const int cellW = g.width + 2 * kGlyphPadding;
  const int cellH = g.height + 2 * kGlyphPadding;
  // Such a cell would not fit even an empty atlas, so it is turned away before the shelves are
  // touched or the atlas is cleared for nothing.
  if (cellW > kSize || cellH > kSize) {
    SDL_FreeSurface(rgba);
    return false;
  }
  if (shelfX_ + cellW > kSize) {
    // The next shelf starts below the tallest cell of the full one.
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + cellH > kSize) {
    // Shapes already batched may still sample cells that are about to be overwritten, so they are
    // drawn first. After clear() the cell goes at the origin, where the size check above
    // guarantees that it fits.
    batch.flush();
    clear();
  }
  g.atlasX = shelfX_ + kGlyphPadding;
  g.atlasY = shelfY_ + kGlyphPadding;
  shelfX_ += cellW;
  shelfHeight_ = std::max(shelfHeight_, cellH);

  // The cell goes up with its empty border, so linear filtering never picks up a neighbour.
  std::vector<std::uint8_t> cell(static_cast<std::size_t>(cellW) * cellH, 0);
  for (int y = 0; y < g.height; ++y) {
    for (int x = 0; x < g.width; ++x) {
      cell[static_cast<std::size_t>(y + kGlyphPadding) * cellW + x + kGlyphPadding] =
          alphaAt(x0 + x, y0 + y);
    }
  }
  SDL_FreeSurface(rgba);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Rows are packed tightly at one byte a pixel. Under GL's default alignment of 4, a cell 13 wide
  // would be read as 16 bytes a row and come out skewed.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, g.atlasX - kGlyphPadding, g.atlasY - kGlyphPadding, cellW,
                  cellH, GL_RED, GL_UNSIGNED_BYTE, cell.data());
  // Taken last, because clear() may have raised the number during this call.
  g.generation = generation_;
  return true;
}

}  // namespace crosstap
