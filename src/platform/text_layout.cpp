// UTF-8, text laid out in lines of glyphs, and long text wrapped into lines.

#include "platform/text_layout.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace crosstap {

namespace {

// Laid-out texts kept between frames; a screen shows a few dozen, so this is plenty.
constexpr std::size_t kMaxLayouts = 1024;

}  // namespace

// The lead byte's top bits tell how many bytes follow, and each of those adds six bits: E3 81 82
// starts as 3, becomes 0xC1, then 0x3042. Empty text gives an empty list.
std::vector<char32_t> decodeUtf8(std::string_view text) {
  std::vector<char32_t> out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80U) {
      cp = lead;
    } else if ((lead & 0xE0U) == 0xC0U) {
      extra = 1;
      cp = lead & 0x1FU;
    } else if ((lead & 0xF0U) == 0xE0U) {
      extra = 2;
      cp = lead & 0x0FU;
    } else if ((lead & 0xF8U) == 0xF0U) {
      extra = 3;
      cp = lead & 0x07U;
    } else {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // i + extra is the index of the sequence's last byte, so leaving here keeps the reads of
    // text[i + k] below inside the text.
    if (i + extra >= text.size()) {  // cut short
      out.push_back(0xFFFD);
      break;
    }
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0U) != 0x80U) {
        valid = false;
        break;
      }
      cp = (cp << 6U) | (next & 0x3FU);
    }
    if (!valid) {
      out.push_back(0xFFFD);
      // Only the lead byte is passed over, so the bytes after it are read again in their own
      // right: E3 41 42 gives U+FFFD, then A and B.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

// The size of the code point picks one to four bytes, the high bits going first: U+00E9 is below
// 0x800 and gives C3 A9.
std::string encodeUtf8(std::u32string_view text) {
  std::string utf8;
  for (char32_t cp : text) {
    if (cp < 0x80) {
      utf8.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      utf8.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      utf8.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      utf8.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      utf8.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      utf8.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      utf8.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      utf8.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      utf8.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      utf8.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return utf8;
}

// The reference points into the cache. It outlives later insertions, but not the clearing that
// comes when a new text finds the cache full, so use it before laying out more text.
const Layout& TextLayouts::layout(const std::string& text, FontFace face, int size, FontSet& fonts,
                                  GlyphAtlas& atlas) {
  std::string key = text;
  key.push_back('\0');
  key += std::to_string(static_cast<int>(face)) + ":" + std::to_string(size);
  if (auto found = layouts_.find(key); found != layouts_.end()) return found->second;
  if (layouts_.size() >= kMaxLayouts) layouts_.clear();

  Layout result;
  TTF_Font* own = fonts.sized(slotOf(face), size);
  result.ascent = TTF_FontAscent(own);
  result.descent = TTF_FontDescent(own);
  result.lineSkip = TTF_FontLineSkip(own);
  result.lines.emplace_back();
  int previousSlot = -1;
  char32_t previous = 0;
  for (char32_t cp : decodeUtf8(text)) {
    // Taken afresh for each letter, because adding a line can move the earlier ones in memory.
    Layout::Line& line = result.lines.back();
    if (cp == U'\n') {
      result.lines.emplace_back();
      previousSlot = -1;
      continue;
    }
    if (cp == U'\r') continue;
    if (cp == U'\t') cp = U' ';
    const int slot = fonts.slotFor(face, cp);
    // Kerning is asked for only between neighbours from the same font; the -1 set at a line's
    // start keeps it from reaching across lines.
    if (slot == previousSlot) {
      line.width += static_cast<float>(TTF_GetFontKerningSizeGlyphs32(
          fonts.sized(slot, size), previous, static_cast<Uint32>(cp)));
    }
    const std::uint64_t id = GlyphKey{slot, size, cp}.packed();
    line.glyphs.push_back({id, line.width});
    // The width doubles as the pen: with an advance of 10 and a kerning of -1, the second glyph is
    // placed at 9.
    line.width += static_cast<float>(atlas.glyph(id, fonts).advance);
    previousSlot = slot;
    previous = cp;
  }
  for (const Layout::Line& line : result.lines) result.width = std::max(result.width, line.width);
  return layouts_.emplace(std::move(key), std::move(result)).first->second;
}

std::string wrapped(const std::string& text, const Layout& line, float width) {
  const std::u32string letters = [&] {
    std::u32string out;
    for (char32_t cp : decodeUtf8(text)) out.push_back(cp);
    return out;
  }();
  const auto& glyphs = line.lines.front().glyphs;
  // Line breaks and carriage returns get no glyph, so a text holding them fails this test and
  // comes back unchanged. Past it, glyphs[i] belongs to letters[i].
  if (glyphs.size() != letters.size()) return text;
  std::u32string out;
  float lineStart = 0;
  std::size_t lastBreak = std::u32string::npos;  // in `out`, just after a space or a stop
  for (std::size_t i = 0; i < letters.size(); ++i) {
    const float x = glyphs[i].x;
    if (x - lineStart > width && !out.empty()) {
      // A break is near when fewer than 12 letters follow it; otherwise the line is cut right
      // before the current letter.
      const std::size_t cut =
          lastBreak != std::u32string::npos && out.size() - lastBreak < 12 ? lastBreak : out.size();
      out.insert(out.begin() + static_cast<std::ptrdiff_t>(cut), U'\n');
      // With "ab c" written and d next, the cut is 3, one letter is carried, and the new line
      // starts at the x of c.
      const std::size_t carried = out.size() - cut - 1;  // letters moved to the new line
      lineStart = glyphs[i - carried].x;
      lastBreak = std::u32string::npos;
    }
    out.push_back(letters[i]);
    if (letters[i] == U' ' || letters[i] == U'。' || letters[i] == U'、' || letters[i] == U',') {
      lastBreak = out.size();
    }
  }
  return encodeUtf8(out);
}

}  // namespace crosstap
