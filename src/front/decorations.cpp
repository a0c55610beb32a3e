#include "front/decorations.h"

#include "engine/world.h"

namespace crosstap {

void taptostart::update() {
  Object& label = self();
  if (!label.text) return;
  if (change_ == 1) {
    alpha_ -= kStep;
    label.text->colour = ink_.withAlpha(alpha_);
    if (alpha_ >= 0) return;
    change_ = 0;
  }
  if (change_ == 0) {
    alpha_ += kStep;
    label.text->colour = ink_.withAlpha(alpha_);
    if (alpha_ > 1) change_ = 1;
  }
}

}  // namespace crosstap
