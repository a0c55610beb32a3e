#include "legacy/press_stage.h"

#include "engine/world.h"

namespace crosstap {

void PressStage::update() {
  World& w = world();
  if (!w.pointer().primaryPressed) return;
  Random& random = w.random();
  BallSlot& slot = game_->ballSlot(Theme::Pop, Slot{1});
  slot.aTapPoint = w.pointerWorld();
  slot.colour = {random.range(0, 1), random.range(0, 1), random.range(0, 1), 1};
  onPress_(slot.aTapPoint);
}

}  // namespace crosstap
