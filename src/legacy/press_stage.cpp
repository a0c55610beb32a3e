// Turning a press into slot 1's tap point and colour, and setting the scene's effects off there.

#include "legacy/press_stage.h"

#include "engine/world.h"

namespace crosstap {

void PressStage::update() {
  World& w = world();
  if (!w.pointer().primaryPressed) return;
  BallSlot& slot = game_->ballSlot(Theme::Pop, Slot{1});
  slot.aTapPoint = w.pointerWorld();
  slot.colour = randomColour(w.random());
  // One colour a press for every effect here, whichever script's slot 1 it reads.
  game_->legacy.digitalSlots[Slot{1}].colour = slot.colour;
  game_->legacy.cyber.slotColour[Slot{1}] = slot.colour;
  onPress_(slot.aTapPoint);
}

}  // namespace crosstap
