#pragma once

// The background recolouring of neon and digital: the last cleared colour, half a second later.

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "shared/game_state.h"

namespace crosstap {

/// Background recolouring (`haikeichange` in neon, `haikeichangedigital` in digital), on the
/// scene object "haikeichange": half a second after a clear the background's particles take the
/// slot colour, as that slot's ball script holds it then.
class haikeichange final : public Behaviour {
 public:
  static constexpr const char* kObjectName = "haikeichange";
  static constexpr double kDelay = 0.5;  // s from the clear to the new colour

  /// `neonback`: the background, a particle system with a colour animation.
  haikeichange(Theme theme, GameState& game, ObjectId neonback)
      : theme_(theme), game_(&game), neonback_(neonback) {}

  /// Asks for the recolouring in `slot`'s colour; several may wait at once, each runs.
  void change(Slot slot);

  /// The colour last applied.
  [[nodiscard]] const Colour& colour() const { return colour_; }

 private:
  void DelayMethod(Slot slot);

  Theme theme_;
  GameState* game_;
  ObjectId neonback_;
  Colour colour_{0, 0, 0, 1};
};

}  // namespace crosstap
