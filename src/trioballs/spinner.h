#pragma once

// The cyber spinners, turning one way and the other.

#include <cstdint>

#include "engine/behaviour.h"

namespace crosstap {

/// Spinner (`saiba`, and `saiba2` turning the other way): turns its object about z at 300
/// degrees a second of game time, its rotation set whole every frame.
class saiba final : public Behaviour {
 public:
  enum class Turn : std::uint8_t { Growing, Falling };  // `saiba`, `saiba2`
  static constexpr int kRotateSpeed = 300;              // degrees a second

  explicit saiba(Turn turn = Turn::Growing) : turn_(turn) {}
  void start() override { rotateAngle_ = 0; }
  void update() override;

 private:
  Turn turn_;
  float rotateAngle_ = 0;  // degrees turned so far, never wrapped
};

}  // namespace crosstap
