#pragma once

// The earlier cyber ball script on pop round pairs, and its ring tint.

#include <string>

#include "engine/behaviour.h"
#include "engine/template.h"
#include "round/slot_overlap.h"
#include "shared/game_state.h"

namespace crosstap {

/// Earlier cyber ball script (`cybersyoutotu` of a slot), on the halves of the pop round's
/// pairs: draws its slot's colour when a half is made, tints the half's sprites "cyber1" to
/// "cyber3" in it, turns them white while the pair overlaps, and clears the pair for a pop point
/// when a press lands on either half in the overlap, leaving its clear effect at the press. It
/// plays no sound, does not pulse the score and judges in every fever state.
class cybersyoutotu final : public Behaviour {
 public:
  static constexpr float kEffectDepth = 10;  // z of the tap point, where the clear effect goes
  static constexpr int kParts = 3;

  cybersyoutotu(Slot slot, GameState& game, Template* cypa)
      : slot_(slot), game_(&game), cypa_(cypa) {}

  void awake() override;
  void start() override;
  void update() override;
  void onTriggerEnter(Object& other) override;
  void onTriggerExit(Object& other) override;

  [[nodiscard]] bool touching() const { return touch1_.touching(); }

 private:
  void clearPair();
  void tint(const Colour& colour) const;
  [[nodiscard]] BallSlot& memory() const { return game_->legacy.cyberSlots[slot_]; }

  Slot slot_;
  GameState* game_;
  Template* cypa_;
  SlotOverlap touch1_{slot_};  // the slot's other half overlaps this one
};

/// Earlier ring tint (`Cyberparsyoutotu1`): when it starts, colours its particle children
/// "ring1" and "ring2" from slot 1 of the ten-slot round, faintly: "ring1" in the ring colour,
/// "ring2" in the slot colour itself.
class Cyberparsyoutotu1 final : public Behaviour {
 public:
  static constexpr float kAlpha = 30.0F / 255;

  explicit Cyberparsyoutotu1(GameState& game) : game_(&game) {}
  void start() override;

 private:
  GameState* game_;
};

/// The ring colour: the largest and smallest channels kept, the middle one at 75/255 of the
/// largest.
[[nodiscard]] Colour earlierRingColour(const Colour& slot);

}  // namespace crosstap
