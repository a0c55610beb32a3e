#pragma once

// What the round asks of its theme, for the effects and hand-offs that live above it.

#include <cstdint>

#include <glm/vec3.hpp>

#include "shared/slot.h"

namespace crosstap {

class World;

/// Which of a slot's pairs a generation makes: the normal pair (also the fever run's first
/// wave) or the fever run's second wave.
enum class Wave : std::uint8_t { First, Second };

/// What the round asks of its theme: the effects and hand-offs that differ between themes and
/// live in layers above the round.
class RoundTheme {
 public:
  virtual ~RoundTheme() = default;
  /// The round starts: the theme takes hold of what it will need during the round.
  virtual void start(World& /*world*/) {}
  /// A fever-run pair of `slot` cleared itself at `at`: show the theme's clear (and, where the
  /// rules leave it to the theme, take the pair's halves away).
  virtual void feverRunClear(World& world, Slot slot, Wave wave, glm::vec3 at) = 0;
  /// The fever is over: the ring goes, and the theme marks the end with its sound.
  virtual void feverEnd(World& world) = 0;
  /// Normal play resumes: what the fever end showed goes (where the rules hold it a while).
  virtual void feverEndOver(World& /*world*/) {}
  /// The round is lost: the round end sweeps the board and offers a continue or leaves.
  virtual void gameOver(World& world) = 0;
  /// Whether the round keeps a lost game's record (pending points, the game count, the speed
  /// and length for a continue) before the theme ends it; a round with no continue keeps none.
  [[nodiscard]] virtual bool keepsGameRecord() const { return true; }
  /// A continued round starts: the music that the offer paused goes on.
  virtual void resumeMusic(World& world) = 0;
};

}  // namespace crosstap
