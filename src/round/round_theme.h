#pragma once

#include <glm/vec3.hpp>

#include "shared/slot.h"

namespace crosstap {

class World;

/// What the round asks of its theme: the effects and hand-offs that differ between themes and
/// live in layers above the round.
class RoundTheme {
 public:
  virtual ~RoundTheme() = default;
  /// A fever-run pair of `slot` cleared itself at `at`: show the theme's clear.
  virtual void feverRunClear(World& world, Slot slot, glm::vec3 at) = 0;
  /// The fever is over: the ring goes, with its sound.
  virtual void feverEnd(World& world) = 0;
  /// The round is lost: the round end sweeps the board and offers a continue or leaves.
  virtual void gameOver(World& world) = 0;
  /// A continued round starts: the music that the offer paused goes on.
  virtual void resumeMusic(World& world) = 0;
};

}  // namespace crosstap
