#pragma once

// A background decoration that floats gently round its place.

#include <glm/vec3.hpp>

#include "engine/behaviour.h"

namespace crosstap {

/// Background decoration: floats gently round where it was placed.
class Drift final : public Behaviour {
 public:
  Drift(glm::vec3 reach, float secondsPerTurn, float phase)
      : reach_(reach), period_(secondsPerTurn), phase_(phase) {}
  void start() override;
  void update() override;

 private:
  glm::vec3 reach_;
  float period_;
  float phase_;
  glm::vec3 home_{0, 0, 0};
};

}  // namespace crosstap
