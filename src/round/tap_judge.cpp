// Judging a press against a pair: the press as a world point, and the one collider under it.

#include "round/tap_judge.h"

namespace crosstap {

Tap judgeTap(const World& world, const std::string& horizontalName,
             const std::string& verticalName) {
  Tap tap;
  if (!world.pointer().primaryPressed) return tap;
  tap.pressed = true;
  tap.point = world.pointerWorld();
  const Object* hit = world.colliderAt({tap.point.x, tap.point.y});
  if (hit == nullptr) return tap;
  const Object* horizontal = world.findByName(horizontalName);
  const Object* vertical = world.findByName(verticalName);
  tap.onPair =
      (hit == horizontal && horizontal != nullptr) || (hit == vertical && vertical != nullptr);
  return tap;
}

}  // namespace crosstap
