#pragma once

// Pop's fever-run contact clear: a pair that clears itself when its halves touch.

#include "engine/behaviour.h"
#include "shared/game_state.h"

namespace crosstap {

/// Pop fever-run contact clear (`circle` of a slot): when the slot's other half touches this
/// one during the fever run, the pair clears at once with its burst and a point. The live pop
/// halves do not carry it; a scene that does bind it clears each pair once, and the round still
/// ends the fever itself. Only the horizontal half's instance acts, so a pair clears once.
class circle final : public Behaviour {
 public:
  circle(Slot slot, GameState& game, bool acts) : slot_(slot), game_(&game), acts_(acts) {}
  void onTriggerEnter(Object& other) override;

 private:
  Slot slot_;
  GameState* game_;
  bool acts_;
};

}  // namespace crosstap
