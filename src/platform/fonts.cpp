// Opening the fonts, setting their size, and choosing the font that draws a letter.

#include "platform/fonts.h"

#include <stdexcept>

#include <spdlog/spdlog.h>

namespace crosstap {

// Opens the fonts, keeps each one at a current size, and picks a letter's font by asking which of
// them has the glyph. slotFor() turns a face and a letter into a slot, and sized() turns a slot
// into a font ready to draw. Both use the handles that open() stores, so open() must have
// succeeded first.
FontSlot slotOf(FontFace face) {
  switch (face) {
    case FontFace::Regular:
      return kRegular;
    case FontFace::Bold:
      return kBold;
    case FontFace::Light:
      return kLight;
  }
  return kBold;
}

FontSet::~FontSet() {
  // Slots that never opened are still null, so this also covers an open() that threw partway.
  // Fonts have to be closed before TTF_Quit().
  for (TTF_Font* font : fonts_) {
    if (font != nullptr) TTF_CloseFont(font);
  }
  if (started_) TTF_Quit();
}

void FontSet::open(const std::string& fontDir) {
  if (TTF_Init() != 0) throw std::runtime_error(std::string("no font engine: ") + TTF_GetError());
  started_ = true;
  constexpr int kOpenSize = 32;
  const std::array<std::string, 3> own{"Quicksand-Regular.ttf", "Quicksand-Bold.ttf",
                                       "Quicksand-Light.ttf"};
  for (int slot = kRegular; slot <= kLight; ++slot) {
    // The order of the names must match the first three FontSlot values.
    const std::string path = fontDir + "/quicksand/" + own.at(slot);
    fonts_.at(slot) = TTF_OpenFont(path.c_str(), kOpenSize);
    if (fonts_.at(slot) == nullptr) {
      throw std::runtime_error("missing font " + path + ": " + TTF_GetError());
    }
    sizes_.at(slot) = kOpenSize;
  }
  // Without the fallback, text in scripts Quicksand lacks shows as empty boxes, but the game runs.
  const std::string fallback = fontDir + "/wqy/wqy-microhei.ttc";
  // The same file is opened twice because a style belongs to the font handle: only the second is
  // emboldened.
  for (int slot : {kFallback, kFallbackBold}) {
    fonts_.at(slot) = TTF_OpenFont(fallback.c_str(), kOpenSize);
    if (fonts_.at(slot) == nullptr) {
      spdlog::warn("no fallback font {}: {}", fallback, TTF_GetError());
      break;
    }
    sizes_.at(slot) = kOpenSize;
  }
  if (fonts_[kFallbackBold] != nullptr) TTF_SetFontStyle(fonts_[kFallbackBold], TTF_STYLE_BOLD);
}

TTF_Font* FontSet::sized(int slot, int size) {
  TTF_Font* font = fonts_.at(slot);
  if (sizes_.at(slot) != size) {
    // SDL_ttf drops its cached glyphs on a size change, hence the check. The handle is shared, so
    // asking for this slot at another size also changes the font returned earlier.
    TTF_SetFontSize(font, size);
    sizes_.at(slot) = size;
  }
  return font;
}

int FontSet::slotFor(FontFace face, char32_t cp) {
  const int own = slotOf(face);
  const std::uint64_t key = (static_cast<std::uint64_t>(own) << 32U) | cp;
  if (auto found = slotForCodePoint_.find(key); found != slotForCodePoint_.end()) {
    return found->second;
  }
  int slot = own;
  const int fallback = face == FontFace::Bold ? kFallbackBold : kFallback;
  // When neither font has the letter, the face's own slot stays chosen, and that answer is
  // remembered too.
  if (TTF_GlyphIsProvided32(fonts_.at(own), cp) == 0 && fonts_.at(fallback) != nullptr &&
      TTF_GlyphIsProvided32(fonts_.at(fallback), cp) != 0) {
    slot = fallback;
  }
  slotForCodePoint_.emplace(key, slot);
  return slot;
}

}  // namespace crosstap
