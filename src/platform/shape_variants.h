#pragma once

// The shape shader's variants: which shapes a batch needs (its features), which variant draws
// them, what a pixel costs in each, and the cache that builds and warms, one a frame, the
// variants that draws have wanted. A software rasteriser runs every branch of a shader for every
// pixel, so a batch of one kind of shape is cheaper in a variant that holds only that kind.

#include <GLES3/gl3.h>

#include <array>
#include <cstdint>
#include <deque>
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
/// a fault in it shows at the start; the others when they are warmed, once a draw has wanted
/// them. A variant that nothing draws is never built and takes no memory.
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
  /// Notes that shapes of these features were drawn: their own variant, if it is not warm, is
  /// put on the list to warm.
  void want(std::uint32_t features);
  /// The variant wanted first and not drawn with yet, taken off the list; none once all are.
  std::optional<std::uint32_t> nextWanted();
  [[nodiscard]] bool anyWanted() const { return !wanted_.empty(); }
  /// The program with every feature.
  [[nodiscard]] GLuint whole() const { return whole_; }

 private:
  std::unordered_map<std::uint32_t, Variant> variants_;
  std::deque<std::uint32_t> wanted_;  // not drawn yet, in the order draws wanted them
  GLuint whole_ = 0;
};

}  // namespace crosstap
