// Text placed at the pixel size it shows at and put into the batch glyph by glyph.

#include "platform/text_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/gl_program.h"

namespace crosstap {

namespace {

// Larger text is rendered at this size and scaled, so one glyph always fits the atlas.
constexpr int kMaxGlyphPixels = 512;
// The shape number the fragment shader reads for a glyph; shapes use their Shape value.
constexpr float kGlyphShape = 16;

}  // namespace

void TextDrawer::add(const DrawText& item, glm::vec2 centre, float pixelsPerUnit,
                     ShapeBatch& batch) {
  const Text& text = item.text;
  const float pixels = text.fontSize * pixelsPerUnit;
  if (text.text.empty() || pixels < 0.5F || text.colour.a <= 0) return;

  // Glyphs are rendered at a whole pixel size so they land on the pixel grid; only text larger
  // than the biggest glyph size is scaled.
  int size = 1;
  float scale = 1;
  auto renderAt = [&](float wanted, bool down) {
    const float whole = down ? std::floor(wanted) : std::round(wanted);
    size = std::clamp(static_cast<int>(whole), 1, kMaxGlyphPixels);
    scale = wanted > kMaxGlyphPixels ? wanted / kMaxGlyphPixels : 1.0F;
  };
  renderAt(pixels, false);
  std::string shown = text.text;
  const Layout* laid = &layouts_.layout(shown, text.face, size, fonts_, atlas_);
  const float maxWidth = text.maxWidth * pixelsPerUnit;
  if (text.wrap && maxWidth > 0 && laid->width * scale > maxWidth && laid->lines.size() == 1) {
    shown = wrapped(text.text, *laid, maxWidth / scale * 0.94F);
    laid = &layouts_.layout(shown, text.face, size, fonts_, atlas_);
  }
  if (maxWidth > 0 && laid->width * scale > maxWidth) {
    // Too wide: render smaller rather than squeeze, and scale only what rounding leaves over.
    renderAt(pixels * maxWidth / (laid->width * scale), true);
    laid = &layouts_.layout(shown, text.face, size, fonts_, atlas_);
    if (laid->width * scale > maxWidth) scale = maxWidth / laid->width;
  }
  const Layout& lines = *laid;

  // Lines are centred one by one; the block's height runs from the first line's ascent to the
  // last line's descent.
  const float blockHeight =
      static_cast<float>((static_cast<int>(lines.lines.size()) - 1) * lines.lineSkip +
                         lines.ascent - lines.descent) *
      scale;
  const float top = centre.y - blockHeight / 2;
  const auto colour = toBytes(text.colour);
  const float texel = 1.0F / GlyphAtlas::kSize;
  for (std::size_t i = 0; i < lines.lines.size(); ++i) {
    const Layout::Line& line = lines.lines[i];
    float baseline =
        top + static_cast<float>(lines.ascent + static_cast<int>(i) * lines.lineSkip) * scale;
    float start = centre.x - line.width * scale / 2;
    if (scale == 1.0F) {
      baseline = std::round(baseline);
      start = std::round(start);
    }
    for (const Layout::Placed& placed : line.glyphs) {
      Glyph& g = atlas_.glyph(placed.glyph, fonts_);
      if (g.rendered && g.width == 0) continue;
      if (!atlas_.holds(g) && !atlas_.place(g, placed.glyph, fonts_, batch)) continue;
      if (g.width == 0) continue;
      const float x0 = start + (placed.x + static_cast<float>(g.left)) * scale;
      const float y0 = baseline + static_cast<float>(g.top) * scale;
      const float x1 = x0 + static_cast<float>(g.width) * scale;
      const float y1 = y0 + static_cast<float>(g.height) * scale;
      const float u0 = static_cast<float>(g.atlasX) * texel;
      const float v0 = static_cast<float>(g.atlasY) * texel;
      const float u1 = static_cast<float>(g.atlasX + g.width) * texel;
      const float v1 = static_cast<float>(g.atlasY + g.height) * texel;
      const std::array<ShapeVertex, 4> quad{{
          {x0, y0, u0, v0, 0, 0, colour, {}, kGlyphShape, 0, 0, 1},
          {x1, y0, u1, v0, 0, 0, colour, {}, kGlyphShape, 0, 0, 1},
          {x1, y1, u1, v1, 0, 0, colour, {}, kGlyphShape, 0, 0, 1},
          {x0, y1, u0, v1, 0, 0, colour, {}, kGlyphShape, 0, 0, 1},
      }};
      batch.addGlyph(quad, (x1 - x0) * (y1 - y0));
    }
  }
}

}  // namespace crosstap
