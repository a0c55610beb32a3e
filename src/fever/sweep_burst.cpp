// Pop's sweep burst: sixteen confetti pieces from where the swept halves were.

#include "fever/sweep_burst.h"

namespace crosstap {

void feaver1clash::balleight() {
  const auto& posfea = game_->roundEnd(Theme::Pop).posfea[slot_];
  fire({posfea[0], posfea[1]});
}

}  // namespace crosstap
