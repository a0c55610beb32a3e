#pragma once

// Pop's trail dots: the small dots a half leaves behind it.

#include "engine/behaviour.h"
#include "shared/game_state.h"

namespace crosstap {

/// Pop trail dot (`smallcircle` of a slot): takes its slot's colour and shrinks away.
class smallcircle final : public Behaviour {
 public:
  static constexpr float kShrinkPerFrame = 0.005F;

  smallcircle(Slot slot, GameState& game) : slot_(slot), game_(&game) {}
  void start() override;
  void update() override;

 private:
  Slot slot_;
  GameState* game_;
  float scalesize_ = 0;
};

}  // namespace crosstap
