#pragma once

// A locked title's lock script: the padlock shakes, breaks, and the theme is released.

#include <glm/vec3.hpp>
#include "engine/behaviour.h"

#include "engine/handle.h"
#include "shared/theme.h"

namespace crosstap {

/// A locked title's lock script (`glasshyousiexplode`, `cyberhyousiexplode` ...): shakes the
/// padlock, breaks it 0.6 s later with the lock sound, hides the lock canvas and stores the
/// theme's release. The glass script also shatters the glass ball for a new best.
class hyousiexplode final : public Behaviour {
 public:
  static constexpr double kBreakDelay = 0.6;  // s from the first shake to the break
  static constexpr float kShake = 0.08F;      // world units the padlock swings

  hyousiexplode(Theme theme, ObjectId kagi, ObjectId canvas, ObjectId glasscircle = {})
      : theme_(theme), kagi_(kagi), canvas_(canvas), glasscircle_(glasscircle) {}

  void start() override;
  void update() override;
  /// Starts the lock sequence.
  void Kagi();
  /// The glass title's new best: the glass ball shatters.
  void glassexplode();

  /// Objects with this tag break when tapped on the glass and digital titles.
  static constexpr const char* kBreakableTag = "breakable";

 private:
  void kagidestroy();

  Theme theme_;
  ObjectId kagi_;
  ObjectId canvas_;
  ObjectId glasscircle_;
  bool buruburu_ = false;
};

}  // namespace crosstap
