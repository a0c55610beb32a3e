#pragma once

// The stage for scenes that show an effect on its own: each press sets the effect off.

#include <functional>
#include <utility>

#include <glm/vec3.hpp>

#include "engine/behaviour.h"
#include "shared/game_state.h"

namespace crosstap {

/// The stage of a scene that shows effects on their own: every primary press becomes pop slot
/// 1's tap point, in a fresh colour, as a pop half's script would leave them; the same colour
/// goes to slot 1 of the earlier digital ball script and of the ten-slot round, which other
/// effects read. Then it sets off the scene's effects there.
class PressStage final : public Behaviour {
 public:
  PressStage(GameState& game, std::function<void(glm::vec3)> onPress)
      : game_(&game), onPress_(std::move(onPress)) {}

  void update() override;

 private:
  GameState* game_;
  std::function<void(glm::vec3)> onPress_;
};

}  // namespace crosstap
