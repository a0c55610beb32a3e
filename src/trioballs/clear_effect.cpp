#include "trioballs/clear_effect.h"

#include <string>

#include "engine/world.h"

namespace crosstap {

void ClearEffect::start() {
  World& w = world();
  // Asked for first, so that a template short of a part still goes away.
  w.invoke(selfId(), kLifeSeconds, [this] { DelayMethod(); });
  Recolour ramp = rules_->ramp;
  if (rules_->entry1Alpha) ramp.entry1.alpha = (*rules_->entry1Alpha)[slot_];
  Object& own = self();
  if (rules_->parts[0] == nullptr) {
    colour(own, ramp);
    return;
  }
  for (const char* name : rules_->parts) {
    Object* part = w.findChild(own, name);
    if (part == nullptr) throw MissingObject(std::string("no part ") + name + " on " + own.name);
    colour(*part, ramp);
  }
}

void ClearEffect::colour(Object& part, const Recolour& ramp) const {
  if (!part.particles || !part.particles->colorAnimation) {
    throw MissingObject("no colour animation on " + part.name);
  }
  recolour(*part.particles->colorAnimation, game_->ballSlot(rules_->theme, slot_).colour, ramp);
}

void ClearEffect::DelayMethod() { world().destroy(selfId()); }

}  // namespace crosstap
