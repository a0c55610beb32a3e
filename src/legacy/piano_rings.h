#pragma once

// The piano's rings: the spawner of each slot and the ring that widens and fades.

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/template.h"
#include "shared/game_state.h"

namespace crosstap {

/// Piano ring spawner (`pianoclash` of a slot), on "pianoclashN": `balleight` copies its ring
/// template at the slot's piano tap point in the slot's colour, and keeps that colour for the
/// ring to read when it starts. No sound.
class pianoclash final : public Behaviour {
 public:
  static constexpr float kDepth = 1;

  pianoclash(Slot slot, GameState& game, Template* clashno1)
      : slot_(slot), game_(&game), clashno1_(clashno1) {}

  void start() override;
  void balleight();

 private:
  Slot slot_;
  GameState* game_;
  Template* clashno1_;
  float transclash_ = 0;  // the template's scale, R/12
};

/// Piano ring (`pianohirogaru` of a slot): grows in x and y by 0.05 a frame (slots 6 to 10 by
/// 0.03) while it fades by 0.01 a frame, its z scale held at 0.1, and goes in its 101st frame.
class pianohirogaru final : public Behaviour {
 public:
  static constexpr float kStartScale = 0.1F;
  static constexpr float kFadePerFrame = 0.01F;

  pianohirogaru(Slot slot, GameState& game) : slot_(slot), game_(&game) {}

  /// How much the slot's ring grows a frame.
  [[nodiscard]] static float growth(Slot slot) { return slot.number <= 5 ? 0.05F : 0.03F; }

  void start() override;
  void update() override;

 private:
  Slot slot_;
  GameState* game_;
  Colour colour_{0, 0, 0, 1};
  float alpha_ = 1;
  float hirogaruxy_ = 0;
  bool breakobj_ = false;  // it has asked for its own removal
};

}  // namespace crosstap
