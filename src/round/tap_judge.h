#pragma once

// The tap judging every ball script shares: whether this frame's press landed on a pair.

#include <string>

#include <glm/vec3.hpp>

#include "engine/world.h"

namespace crosstap {

/// What this frame's press meant for one pair.
struct Tap {
  bool pressed = false;      // there was a primary press
  glm::vec3 point{0, 0, 0};  // its world point
  bool onPair = false;       // the collider under it is one of the pair's two halves
};

/// The tap judging that every ball script shares: converts this frame's press to a world point,
/// asks for the one collider under it, and tells whether that is either half of the pair named.
Tap judgeTap(const World& world, const std::string& horizontalName,
             const std::string& verticalName);

}  // namespace crosstap
