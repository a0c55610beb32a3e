// The drift of a background decoration round its place.

#include "pop/drift.h"

#include <cmath>
#include <numbers>

#include "engine/world.h"

namespace crosstap {

void Drift::start() { home_ = self().transform.position; }

void Drift::update() {
  const auto t =
      static_cast<float>(world().time().now) / period_ * 2 * std::numbers::pi_v<float> + phase_;
  // A slow figure of eight.
  self().transform.position =
      home_ + glm::vec3{reach_.x * std::sin(t), reach_.y * std::sin(2 * t) / 2, 0};
}

}  // namespace crosstap
