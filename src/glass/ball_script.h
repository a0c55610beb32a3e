#pragma once

// Glass's ball script: the slot colour a new half draws, the gem darkening in the overlap, and
// the clear for a point.

#include "engine/behaviour.h"
#include "engine/template.h"
#include "round/slot_overlap.h"
#include "shared/game_state.h"

namespace crosstap {

/// Glass ball script (`glasssyoutotu` of a slot): every new half draws its slot's colour, which
/// its gem glows in and the slot's effects take; the gem goes dark while the pair overlaps; and
/// a press on either half in the overlap clears the pair for a point, with the slot's clear
/// effect at the press and a clear sound. Both halves may carry it; a press clears a pair once.
class glasssyoutotu final : public Behaviour {
 public:
  static constexpr double kTrailInterval = 0.1;  // s between trail dots
  static constexpr float kTrailSpreadX = 0.2F;   // a dot lands this far either side of the half
  static constexpr float kTrailSpreadY = 0.5F;   // and this far above or below it

  /// `glasseffect`: the slot's clear effect; `circlesmall`: its trail dot, for the slots that
  /// leave one.
  glasssyoutotu(Slot slot, GameState& game, Template* glasseffect, Template* circlesmall = nullptr)
      : slot_(slot), game_(&game), glasseffect_(glasseffect), circlesmall_(circlesmall) {}

  /// Slots 5 and 7 to 10 can leave trail dots.
  [[nodiscard]] static bool leavesTrail(Slot slot) { return slot.number == 5 || slot.number >= 7; }

  void awake() override;
  void start() override;
  void update() override;
  void onTriggerEnter(Object& other) override;
  void onTriggerExit(Object& other) override;

  /// Trail dots near the half every 0.1 s from now on, in a slot that leaves them. The round
  /// itself never asks for them: glass gems leave no trail.
  void loop();

  [[nodiscard]] bool touching() const { return touch1_.touching(); }

 private:
  void clearPair();
  void onTimer();
  void glow(Colour colour) const;
  [[nodiscard]] RoundState& round() const { return game_->round(Theme::Glass); }
  [[nodiscard]] BallSlot& memory() const { return game_->ballSlot(Theme::Glass, slot_); }

  Slot slot_;
  GameState* game_;
  Template* glasseffect_;
  Template* circlesmall_;
  SlotOverlap touch1_{slot_};  // the slot's other half overlaps this one
};

}  // namespace crosstap
