#pragma once

// Colours, and colours from 0xRRGGBB for the palettes.

namespace crosstap {

/// Red, green, blue and alpha, each nominally 0 to 1 (channels above 1 are allowed and glow).
struct Colour {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  [[nodiscard]] constexpr Colour withAlpha(float alpha) const { return {r, g, b, alpha}; }
  friend constexpr bool operator==(const Colour&, const Colour&) = default;
};

inline constexpr Colour kWhite{1, 1, 1, 1};
inline constexpr Colour kBlack{0, 0, 0, 1};
inline constexpr Colour kClear{0, 0, 0, 0};

/// A colour from 0xRRGGBB, for the palettes.
constexpr Colour rgb(unsigned hex, float alpha = 1) {
  return {static_cast<float>((hex >> 16U) & 0xFFU) / 255.0F,
          static_cast<float>((hex >> 8U) & 0xFFU) / 255.0F,
          static_cast<float>(hex & 0xFFU) / 255.0F, alpha};
}

}  // namespace crosstap
