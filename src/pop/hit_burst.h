#pragma once

// Pop's hit burst: the confetti and the pop sound of a clear.

#include "fever/bursts.h"

namespace crosstap {

/// Pop hit burst (`ballclash` of a slot), on the object "clashN": a pop sound and eight
/// confetti pieces in the slot colour that fly out from the cleared pair and fade.
class ballclash final : public SlotBurst {
 public:
  static constexpr float kFadeNormal = 0.01F;  // opacity a frame in normal play
  static constexpr float kFadeRun = 0.03F;     // in the fever run

  using SlotBurst::SlotBurst;

  void update() override;
  /// Starts a burst: at the slot's last tap point in normal play, at the fever run's clear point
  /// in the run.
  void balleight();
};

}  // namespace crosstap
