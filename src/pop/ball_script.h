#pragma once

// Pop's ball script: a half's tint, its black overlap mark, its trail dots and the clear for a
// point.

#include "engine/behaviour.h"
#include "engine/template.h"
#include "round/slot_overlap.h"
#include "shared/game_state.h"

namespace crosstap {

/// Pop ball script (`circlesyoutotu` of a slot): tints its half in the slot colour, turns it
/// black while the pair overlaps, leaves a trail dot every 0.15 s, and clears the pair for a
/// point when a press lands on either half in the overlap. Both halves carry it; only the
/// horizontal half's instance judges presses, so a pair scores once.
class circlesyoutotu final : public Behaviour {
 public:
  static constexpr double kTrailInterval = 0.15;  // s between trail dots

  circlesyoutotu(Slot slot, GameState& game, Template* circlesmall, bool judges)
      : slot_(slot), game_(&game), circlesmall_(circlesmall), judges_(judges) {}

  void awake() override;
  void start() override;
  void update() override;
  void onTriggerEnter(Object& other) override;
  void onTriggerExit(Object& other) override;

  [[nodiscard]] bool touching() const { return touch1_.touching(); }

 private:
  void hit();
  void onTimer();
  void tint(const Colour& colour);
  [[nodiscard]] RoundState& round() const { return game_->round(Theme::Pop); }

  Slot slot_;
  GameState* game_;
  Template* circlesmall_;
  bool judges_;
  SlotOverlap touch1_{slot_};  // the slot's other half overlaps this one
};

}  // namespace crosstap
