#pragma once

// Glass's trail dots: the small dots a half leaves behind it.

#include <optional>

#include "engine/behaviour.h"
#include "shared/game_state.h"

namespace crosstap {

/// Glass trail dot (`glasssmall` of a slot, or `glasssmallfeaver`): a small dot left by a half,
/// in its slot's colour as the dot starts, at a random turn and a seventh of R across, fading out
/// within 34 frames. The fever pair's dot has no slot and takes a random colour.
class glasssmall final : public Behaviour {
 public:
  static constexpr float kFade = 0.03F;  // opacity a frame

  /// `slot`: whose colour it shows; none for the fever pair's dot.
  glasssmall(std::optional<Slot> slot, GameState& game) : slot_(slot), game_(&game) {}

  void start() override;
  void update() override;

 private:
  void show();

  std::optional<Slot> slot_;
  GameState* game_;
  Colour colour_{0, 0, 0, 1};  // `red1`, `green1`, `blue1`
  float alpha_ = 1;
};

}  // namespace crosstap
