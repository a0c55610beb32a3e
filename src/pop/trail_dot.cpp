// A pop trail dot taking its slot's colour and shrinking away.

#include "pop/trail_dot.h"

#include "engine/world.h"

namespace crosstap {

void smallcircle::start() {
  Object& dot = self();
  if (dot.sprite) dot.sprite->colour = game_->ballSlot(Theme::Pop, slot_).colour;
  // The size unit of the pop effects: a twelfth of half the screen's width.
  scalesize_ = world().camera().screenBottomRight().x / 12;
  dot.transform.scale = {scalesize_, scalesize_, scalesize_};
}

void smallcircle::update() {
  scalesize_ -= kShrinkPerFrame;
  self().transform.scale = {scalesize_, scalesize_, scalesize_};
  if (scalesize_ <= 0) world().destroy(selfId());
}

}  // namespace crosstap
