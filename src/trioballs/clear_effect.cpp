// A clear effect copy running its particles through the slot colour and going half a second
// later.

#include "trioballs/clear_effect.h"

#include <array>
#include <cstddef>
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
  // Every part and its colour animation is found before any is written, so a template short
  // of one shows none recoloured rather than half of them.
  std::array<ColourAnimation*, 2> animations{};
  for (std::size_t i = 0; i < animations.size(); ++i) {
    const char* name = rules_->parts[i];
    if (name == nullptr) {
      if (i == 0) animations[0] = &animationOf(own);
      continue;
    }
    Object* part = w.findChild(own, name);
    if (part == nullptr) throw MissingObject(std::string("no part ") + name + " on " + own.name);
    animations[i] = &animationOf(*part);
  }
  const Colour& colour = game_->ballSlot(rules_->theme, slot_).colour;
  for (ColourAnimation* animation : animations) {
    if (animation != nullptr) recolour(*animation, colour, ramp);
  }
}

ColourAnimation& ClearEffect::animationOf(Object& part) {
  if (!part.particles || !part.particles->colorAnimation) {
    throw MissingObject("no colour animation on " + part.name);
  }
  return *part.particles->colorAnimation;
}

void ClearEffect::DelayMethod() { world().destroy(selfId()); }

}  // namespace crosstap
