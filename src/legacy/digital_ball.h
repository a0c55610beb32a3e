#pragma once

// The two earlier generations of the digital ball script, on pop round pairs and on digital
// round pairs.

#include "engine/behaviour.h"
#include "engine/template.h"
#include "round/slot_overlap.h"
#include "shared/game_state.h"

namespace crosstap {

/// First-generation digital ball script (`digitalsyoutotu` of a slot), on the halves of the pop
/// round's pairs: takes its slot's colour from the digital round, tints the half's own particles
/// in a derived colour and its "ring1" and "ring2" in the slot colour, shows "ring3" and "ring4"
/// instead while the pair overlaps, and clears the pair for a pop point when a press lands on
/// either half in the overlap, leaving its clear effect at the press.
class digitalsyoutotu final : public Behaviour {
 public:
  static constexpr float kEffectDepth = 10;
  static constexpr float kAlpha = 100.0F / 255;

  digitalsyoutotu(Slot slot, GameState& game, Template* cypa)
      : slot_(slot), game_(&game), cypa_(cypa) {}

  void start() override;
  void update() override;
  void onTriggerEnter(Object& other) override;
  void onTriggerExit(Object& other) override;

 private:
  void showRings(bool overlapping) const;
  [[nodiscard]] BallSlot& memory() const { return game_->legacy.digitalSlots[slot_]; }

  Slot slot_;
  GameState* game_;
  Template* cypa_;
  SlotOverlap touch1_{slot_};  // the slot's other half overlaps this one
};

/// Second-generation digital ball script (`digital2syoutotu` of a slot), on the halves of the
/// digital round's pairs: tints the particles of its part "circle" in the slot colour, fading
/// each over its life, lights "shiro" instead while the pair overlaps, and clears the pair for a
/// digital point when a press lands on either half in the overlap.
class digital2syoutotu final : public Behaviour {
 public:
  static constexpr float kEffectDepth = 10;
  static constexpr float kAlpha = 150.0F / 255;

  digital2syoutotu(Slot slot, GameState& game, Template* digipa)
      : slot_(slot), game_(&game), digipa_(digipa) {}

  void start() override;
  void update() override;
  void onTriggerEnter(Object& other) override;
  void onTriggerExit(Object& other) override;

 private:
  void showCore(bool overlapping) const;

  Slot slot_;
  GameState* game_;
  Template* digipa_;
  SlotOverlap touch1_{slot_};
};

/// The derived colour of a first-generation digital half: the smallest channel becomes three
/// quarters of the largest.
[[nodiscard]] Colour derivedDigitalColour(const Colour& slot);

/// A pop round draws no digital slot colours, so a scene that puts digital halves in it gives
/// the horizontal half this: when the half is made it draws its slot's colour for the digital
/// ball scripts, as the digital round does right before it copies a pair.
class DrawsDigitalColour final : public Behaviour {
 public:
  DrawsDigitalColour(Slot slot, GameState& game) : slot_(slot), game_(&game) {}
  void awake() override;

 private:
  Slot slot_;
  GameState* game_;
};

}  // namespace crosstap
