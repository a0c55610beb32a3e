#pragma once

// Glass's clear effect: the pieces that fly off and fade, the holder that takes them away, and
// its spin.

#include <glm/vec3.hpp>

#include "engine/behaviour.h"
#include "shared/game_state.h"

namespace crosstap {

/// A piece of a glass clear effect (`glassparts` of a slot): flies off in a random straight
/// line, one step a frame, glowing in the slot colour of the moment it starts as it fades, and
/// goes once it is faint. Its mesh's material takes the colours.
class glassparts final : public Behaviour {
 public:
  static constexpr float kFade = 0.02F;         // opacity a frame
  static constexpr float kLast = 100.0F / 255;  // below this it goes
  static constexpr float kMostStep = 0.3F;      // world units a frame along each axis

  glassparts(Slot slot, GameState& game) : slot_(slot), game_(&game) {}

  void start() override;
  void update() override;

 private:
  Slot slot_;
  GameState* game_;
  glm::vec3 step_{0, 0, 0};  // `x`, `y`, `z`
  float alpha_ = 1;
  Colour colour_{0, 0, 0, 1};
};

/// `glassparticle`: takes its object, and everything in its group, away half a second after it
/// starts.
class glassparticle final : public Behaviour {
 public:
  static constexpr double kLifeSeconds = 0.5;

  void start() override;

 private:
  void DelayMethod();
};

/// `glassrotate`: spins its object about z at 300 degrees a second, whatever the frame rate.
class glassrotate final : public Behaviour {
 public:
  static constexpr float kSpeed = 300;  // degrees a second

  void update() override;

 private:
  float rotateAngle_ = 0;
};

}  // namespace crosstap
