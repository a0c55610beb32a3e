#pragma once

// Text layout: UTF-8 read and written, a text set out in lines of glyphs at one pixel size with
// kerning and the fallback font where the face lacks a letter, the laid-out texts kept between
// frames, and long text broken into lines.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/object.h"
#include "platform/fonts.h"
#include "platform/glyph_atlas.h"

namespace crosstap {

/// The code points of UTF-8 text; a malformed or cut-short sequence gives U+FFFD.
[[nodiscard]] std::vector<char32_t> decodeUtf8(std::string_view text);
[[nodiscard]] std::string encodeUtf8(std::u32string_view text);

/// One text laid out at one pixel size: pen positions from each line's start.
struct Layout {
  struct Placed {
    std::uint64_t glyph;  // a GlyphKey, packed
    float x;
  };
  struct Line {
    std::vector<Placed> glyphs;
    float width = 0;
  };
  std::vector<Line> lines;
  float width = 0;  // the widest line
  int ascent = 0;
  int descent = 0;  // negative: below the baseline
  int lineSkip = 0;
};

/// Laid-out texts by their text, face and size.
class TextLayouts {
 public:
  const Layout& layout(const std::string& text, FontFace face, int size, FontSet& fonts,
                       GlyphAtlas& atlas);

 private:
  std::unordered_map<std::string, Layout> layouts_;
};

/// The text broken into lines no wider than `width`, given its layout on one line: after a space
/// or a full stop where one is near, otherwise between any two letters (as Japanese and Chinese
/// break).
[[nodiscard]] std::string wrapped(const std::string& text, const Layout& line, float width);

}  // namespace crosstap
