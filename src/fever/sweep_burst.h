#pragma once

// Pop's sweep burst: the confetti a slot throws when a sweep takes its pair.

#include "fever/bursts.h"

namespace crosstap {

/// Pop sweep burst (`feaver1clash` of a slot), on the object "clashN" beside the hit burst: when
/// a sweep takes the slot's pair, sixteen confetti pieces fly from where its two halves were.
class feaver1clash final : public SlotBurst {
 public:
  static constexpr float kFade = 0.02F;  // opacity a frame, in every fever state

  using SlotBurst::SlotBurst;

  void update() override { step(kFade); }
  /// Starts a burst from the two positions the sweep stored for this slot.
  void balleight();
};

}  // namespace crosstap
