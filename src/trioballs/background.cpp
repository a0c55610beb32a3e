// Recolouring the background's particles in the slot colour half a second after a clear.

#include "trioballs/background.h"

#include "engine/world.h"
#include "trioballs/channel_order.h"

namespace crosstap {

void haikeichange::change(Slot slot) {
  world().invoke(selfId(), kDelay, [this, slot] { DelayMethod(slot); });
}

void haikeichange::DelayMethod(Slot slot) {
  // The colour as the slot holds it now: a newer pair of the slot shows its own.
  colour_ = game_->ballSlot(theme_, slot).colour.withAlpha(1);
  Object& back = world().at(neonback_);
  if (!back.particles || !back.particles->colorAnimation) {
    throw MissingObject("no colour animation on " + back.name);
  }
  recolour(*back.particles->colorAnimation, colour_, kWholeColour);
}

}  // namespace crosstap
