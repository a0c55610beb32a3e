#pragma once

// What the round asks of pop.

#include "engine/handle.h"
#include "round/round_theme.h"
#include "shared/game_state.h"

namespace crosstap {

/// What the round asks of pop: the slot's hit burst at a fever-run clear, the ring's shatter at
/// the fever end, the round end at the game over, and the pop music after a continue.
class PopRoundTheme final : public RoundTheme {
 public:
  explicit PopRoundTheme(ObjectId democlickobj) : democlickobj_(democlickobj) {}

  void feverRunClear(World& world, Slot slot, Wave wave, glm::vec3 at) override;
  void feverEnd(World& world) override;
  void gameOver(World& world) override;
  void resumeMusic(World& world) override;

 private:
  ObjectId democlickobj_;
};

}  // namespace crosstap
