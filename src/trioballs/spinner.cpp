// Setting a spinner's turn from game time every frame.

#include "trioballs/spinner.h"

#include "engine/world.h"

namespace crosstap {

void saiba::update() {
  rotateAngle_ += world().time().deltaTime * static_cast<float>(kRotateSpeed);
  self().transform.euler = {0, 0, turn_ == Turn::Growing ? rotateAngle_ : -rotateAngle_};
}

}  // namespace crosstap
