// The shape shader's variants: their features, their costs, building and warming them.

#include "platform/shape_variants.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <string>

#include "platform/gl_program.h"
#include "platform/shader_sources.h"

namespace crosstap {

namespace {

// What a pixel costs in the variant for each feature alone (for the fill: what it adds to a
// shape's) and in the whole shader, in pixels of a soft dot's, as measured on the software
// rasteriser.
constexpr std::array<float, 12> kVariantCost{1.8F, 1.5F, 1.4F,  2.2F, 1.25F, 1.0F,
                                             2.3F, 1.5F, 1.35F, 1.2F, 1.3F,  1.0F};
constexpr float kWholeShaderCost = 7.0F;

// A draw uses the variant for glyphs alone or for its one kind of shape, with or without a
// fill; one that mixes them uses the whole shader. Of that small fixed set, each variant is built
// and warmed once a draw has wanted it, one a frame; until then its draws use the whole shader.
std::uint32_t variantFor(std::uint32_t features) {
  if (features == kGlyphFeature) return features;
  const std::uint32_t shapes = features & ~kFillFeature;
  return (shapes & kGlyphFeature) == 0 && std::has_single_bit(shapes) ? features : kAllFeatures;
}

}  // namespace

std::uint32_t featuresOf(Shape shape, float fill) {
  static constexpr std::array<std::uint32_t, 11> kBits{1U << 1U, 1U << 2U, 1U << 3U, 1U << 4U,
                                                       1U << 5U, 1U << 6U, 1U << 7U, 1U << 8U,
                                                       1U << 9U, 1U << 9U, 1U << 10U};
  const auto index = static_cast<std::size_t>(shape);
  const std::uint32_t bit = index < kBits.size() ? kBits.at(index) : kAllFeatures;
  return fill < 1 ? bit | kFillFeature : bit;
}

float variantCost(std::uint32_t variant) {
  if (variant == kAllFeatures) return kWholeShaderCost;
  const float fill = (variant & kFillFeature) != 0 ? kVariantCost.back() : 0.0F;
  return kVariantCost.at(static_cast<std::size_t>(std::countr_zero(variant))) + fill;
}

ShapeShaders::ShapeShaders() { whole_ = variant(kAllFeatures).program; }

ShapeShaders::~ShapeShaders() {
  for (auto& [features, variant] : variants_) glDeleteProgram(variant.program);
}

ShapeShaders::Variant& ShapeShaders::variant(std::uint32_t features) {
  auto [it, fresh] = variants_.try_emplace(features);
  Variant& made = it->second;
  if (fresh) {
    std::string source = "#version 300 es\n";
    for (std::size_t i = 0; i < kFeatureNames.size(); ++i) {
      if ((features & (1U << i)) != 0) {
        source += std::string("#define ") + kFeatureNames.at(i) + "\n";
      }
    }
    source += shaders::kShapeFragment;
    try {
      made.program = linkProgram(shaders::kShapeVertex, source.c_str());
    } catch (...) {
      variants_.erase(it);
      throw;
    }
    made.pixelToClip = glGetUniformLocation(made.program, "u_pixelToClip");
    glUseProgram(made.program);
    glUniform1i(glGetUniformLocation(made.program, "u_atlas"), 0);
  }
  return made;
}

std::uint32_t ShapeShaders::warmVariantFor(std::uint32_t features, bool plain) const {
  if (plain) return kAllFeatures;
  const std::uint32_t wanted = variantFor(features);
  const auto found = variants_.find(wanted);
  return found != variants_.end() && found->second.drawn ? wanted : kAllFeatures;
}

void ShapeShaders::want(std::uint32_t features) {
  const std::uint32_t wanted = variantFor(features);
  if (wanted == kAllFeatures) return;  // built at the start and drawn with from the first frame
  if (const auto found = variants_.find(wanted); found != variants_.end() && found->second.drawn) {
    return;
  }
  if (std::find(wanted_.begin(), wanted_.end(), wanted) == wanted_.end()) {
    wanted_.push_back(wanted);
  }
}

std::optional<std::uint32_t> ShapeShaders::nextWanted() {
  while (!wanted_.empty()) {
    const std::uint32_t features = wanted_.front();
    wanted_.pop_front();
    const auto found = variants_.find(features);
    if (found == variants_.end() || !found->second.drawn) return features;
  }
  return std::nullopt;
}

}  // namespace crosstap
