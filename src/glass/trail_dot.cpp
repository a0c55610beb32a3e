// A glass trail dot's colour, turn, size and fade.

#include "glass/trail_dot.h"

#include "engine/world.h"

namespace crosstap {

void glasssmall::start() {
  World& w = world();
  if (slot_) {
    colour_ = game_->ballSlot(Theme::Glass, *slot_).colour;
  } else {
    colour_.r = w.random().range(0, 1);
    colour_.g = w.random().range(0, 1);
    colour_.b = w.random().range(0, 1);
  }
  show();
  const float scalesize = w.camera().screenBottomRight().x / 7;
  Object& dot = self();
  dot.transform.scale = {scalesize, scalesize, scalesize};
  // Dots are made unturned, so the turn is the one drawn here.
  const int x = w.random().rangeInclusive(0, 179);
  const int y = w.random().rangeInclusive(0, 179);
  const int z = w.random().rangeInclusive(0, 179);
  dot.transform.euler = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

void glasssmall::update() {
  alpha_ -= kFade;
  show();
  if (alpha_ <= 0) world().destroy(selfId());
}

void glasssmall::show() {
  if (Object& dot = self(); dot.sprite) dot.sprite->colour = colour_.withAlpha(alpha_);
}

}  // namespace crosstap
