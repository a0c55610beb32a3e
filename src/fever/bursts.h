#pragma once

#include <array>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/colour.h"
#include "engine/handle.h"
#include "engine/template.h"

namespace crosstap {

class World;

/// The eight fragment templates of a burst, one for each compass direction from north,
/// clockwise.
using FragmentTemplates = std::array<Template*, 8>;

/// Pop's confetti bursts: eight fragments thrown from a point in the eight compass directions,
/// fading together. A component keeps any number running, and each finishes by itself, so a
/// burst started over a running one leaves nothing behind.
class Bursts {
 public:
  static constexpr float kStep = 0.05F;  // world units a frame along the axes

  /// Copies the eight fragments at each of `points`, in `colour` and at `scale`.
  void start(World& world, const FragmentTemplates& templates, const std::vector<glm::vec3>& points,
             Colour colour, float scale);
  /// One frame: every burst fades by `fade`, takes its colour and moves one step; a burst whose
  /// opacity has fallen below 0 is removed.
  void step(World& world, float fade);

  [[nodiscard]] std::size_t running() const { return bursts_.size(); }

 private:
  struct Fragment {
    ObjectId id;
    int direction = 0;
  };
  struct Burst {
    std::vector<Fragment> fragments;
    Colour colour;
    float alpha = 1;
  };
  std::vector<Burst> bursts_;
};

}  // namespace crosstap
