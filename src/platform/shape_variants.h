#pragma once

// The shape shader's variants: which shapes a batch needs (its features), which variant draws
// them, what a pixel costs in each, and the cache that builds the variants and warms them one a
// frame. A software rasteriser runs every branch of a shader for every pixel, so a batch of one
// kind of shape is cheaper in a variant that holds only that kind.

#include <GLES3/gl3.h>

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/shape.h"

namespace crosstap {

// One bit for each kind of shape, for glyphs and for a radial fill. The names are the shader's
// defines.
inline constexpr std::array<const char*, 12> kFeatureNames{
    "GLYPH",        "DISC",     "RING",  "RAINBOW_DISC", "SQUARE", "SOFT_DOT",
    "RAINBOW_RING", "TRIANGLE", "FRAME", "DIGITS",       "STREAK", "FILL"};
inline constexpr std::uint32_t kGlyphFeature = 1U;
inline constexpr std::uint32_t kFillFeature = 1U << 11U;
inline constexpr std::uint32_t kAllFeatures = (1U << kFeatureNames.size()) - 1;

/// The features a shape of this kind and fill needs.
[[nodiscard]] std::uint32_t featuresOf(Shape shape, float fill);
/// What a pixel costs in a variant, in pixels of a soft dot's.
[[nodiscard]] float variantCost(std::uint32_t variant);

/// The shape shader's programs by the features they draw. The whole shader is built at once, so
/// a fault in it shows at the start; the others as they are first needed or warmed.
class ShapeShaders {
 public:
  struct Variant {
    GLuint program = 0;
    GLint pixelToClip = -1;
    bool drawn = false;
  };

  /// Builds the whole shader; throws std::runtime_error when it does not build.
  ShapeShaders();
  ~ShapeShaders();
  ShapeShaders(const ShapeShaders&) = delete;
  ShapeShaders& operator=(const ShapeShaders&) = delete;

  /// The variant for these features, built now if it is not yet.
  Variant& variant(std::uint32_t features);
  /// The variant a draw of these features uses: its own when that has been drawn with, else the
  /// whole shader. With `plain`, always the whole shader.
  [[nodiscard]] std::uint32_t warmVariantFor(std::uint32_t features, bool plain) const;
  /// The next variant not drawn with yet, taken off the list; none once all are.
  std::optional<std::uint32_t> nextCold();
  [[nodiscard]] bool anyCold() const { return !cold_.empty(); }
  /// The program with every feature.
  [[nodiscard]] GLuint whole() const { return whole_; }

 private:
  std::unordered_map<std::uint32_t, Variant> variants_;
  std::vector<std::uint32_t> cold_;  // not drawn yet, the next to warm last
  GLuint whole_ = 0;
};

}  // namespace crosstap
