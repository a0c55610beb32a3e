#pragma once

// Text drawing: a text element laid out at the real pixel size it shows at, shrunk or wrapped to
// its width, and its glyphs put into the frame's batch from the atlas.

#include <string>

#include <glm/vec2.hpp>

#include "engine/render.h"
#include "platform/fonts.h"
#include "platform/glyph_atlas.h"
#include "platform/shape_batch.h"
#include "platform/text_layout.h"

namespace crosstap {

class TextDrawer {
 public:
  /// Makes the atlas; the fonts are opened by `open`.
  TextDrawer() = default;
  /// Opens the fonts of `fontDir`; see `FontSet::open`.
  void open(const std::string& fontDir) { fonts_.open(fontDir); }
  [[nodiscard]] GLuint atlasTexture() const { return atlas_.texture(); }
  /// Adds the text, its block centred at `centre` in the view's pixels (y down).
  void add(const DrawText& text, glm::vec2 centre, float pixelsPerUnit, ShapeBatch& batch);

 private:
  FontSet fonts_;
  GlyphAtlas atlas_;
  TextLayouts layouts_;
};

}  // namespace crosstap
