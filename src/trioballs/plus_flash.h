#pragma once

// Neon's plus-shaped flash.

#include <cstdint>
#include <string>

#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/template.h"
#include "shared/game_state.h"

namespace crosstap {

/// Plus-shaped flash (`clashneon`): `balleight` plays its sound and copies two bars where pop's
/// slot 1 was last pressed, in that slot's colour; every frame one bar stretches along x and the
/// other along y while both fade, and the frame the alpha falls below 0 they go. The flash counts
/// frames, not seconds.
class clashneon final : public Behaviour {
 public:
  enum class Flash : std::uint8_t { Idle, Flashing };
  static constexpr float kFadePerFrame = 0.01F;
  static constexpr float kDepth = 1;  // z of the bars

  /// `clashno1` stretches along x, `clashno2` along y.
  clashneon(GameState& game, std::string sound, Template* clashno1, Template* clashno2)
      : game_(&game), sound_(std::move(sound)), clashno1_(clashno1), clashno2_(clashno2) {}

  void start() override;
  void update() override;
  /// Starts a flash; one already running gives way to it and its bars go at once.
  void balleight();

  [[nodiscard]] Flash state() const { return state_; }
  [[nodiscard]] float alpha() const { return alpha_; }
  [[nodiscard]] ObjectId clash1() const { return clash1_; }
  [[nodiscard]] ObjectId clash2() const { return clash2_; }

 private:
  void removeBars();

  GameState* game_;
  std::string sound_;
  Template* clashno1_;
  Template* clashno2_;
  AudioSource audioSource_;
  ObjectId clash1_;
  ObjectId clash2_;
  Colour colour_{0, 0, 0, 1};
  float alpha_ = 0;
  Flash state_ = Flash::Idle;
};

}  // namespace crosstap
