#pragma once

// The fonts text is drawn with: each face's own weight, the wide fallback for scripts it lacks,
// which font draws a letter, and the key that names one glyph of one font at one pixel size.

#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/object.h"

namespace crosstap {

// The fonts a face draws with: its own Quicksand weight, then the wide fallback for scripts
// Quicksand lacks (emboldened for bold text, since the fallback has one weight).
enum FontSlot : int { kRegular, kBold, kLight, kFallback, kFallbackBold, kFontSlots };

[[nodiscard]] FontSlot slotOf(FontFace face);

/// One glyph: the font slot, the pixel size and the code point, packed into one key.
struct GlyphKey {
  int slot = 0;
  int size = 0;
  char32_t cp = 0;
  [[nodiscard]] std::uint64_t packed() const {
    return (static_cast<std::uint64_t>(slot) << 48U) | (static_cast<std::uint64_t>(size) << 32U) |
           static_cast<std::uint64_t>(cp);
  }
  [[nodiscard]] static GlyphKey of(std::uint64_t key) {
    return {static_cast<int>(key >> 48U), static_cast<int>((key >> 32U) & 0xFFFFU),
            static_cast<char32_t>(key & 0xFFFFFFFFU)};
  }
};

/// The open fonts. Each is kept open at one size and set to the size it is asked for.
class FontSet {
 public:
  FontSet() = default;
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  /// Opens the fonts of `fontDir`, which holds quicksand/Quicksand-{Regular,Bold,Light}.ttf and
  /// wqy/wqy-microhei.ttc. Throws std::runtime_error when a Quicksand weight cannot be opened;
  /// without the fallback the game runs and shows the scripts it would draw as empty boxes.
  void open(const std::string& fontDir);
  /// The font of a slot, set to `size` pixels.
  TTF_Font* sized(int slot, int size);
  /// The slot that draws the letter in this face: the face's own, or the fallback when only
  /// that has it.
  int slotFor(FontFace face, char32_t cp);

 private:
  bool started_ = false;
  std::array<TTF_Font*, kFontSlots> fonts_{};
  std::array<int, kFontSlots> sizes_{};
  std::unordered_map<std::uint64_t, int> slotForCodePoint_;  // (face slot, code point)
};

}  // namespace crosstap
