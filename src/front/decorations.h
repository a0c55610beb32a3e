#pragma once

#include "engine/behaviour.h"
#include "engine/colour.h"

namespace crosstap {

/// Blinking label (`taptostart` in black ink, `taptostartblack` in white): fades its text in
/// and out by 0.02 a frame.
class taptostart final : public Behaviour {
 public:
  static constexpr float kStep = 0.02F;

  explicit taptostart(Colour ink = kBlack) : ink_(ink) {}
  void update() override;

 private:
  Colour ink_;
  float alpha_ = 0;
  int change_ = 0;  // 0 fading in, 1 fading out
};

}  // namespace crosstap
