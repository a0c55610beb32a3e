#pragma once

// The piano halves' names and their ball script on the pop round's piano pairs.

#include <string>

#include "engine/behaviour.h"
#include "round/slot_overlap.h"
#include "shared/game_state.h"

namespace crosstap {

/// The piano halves of slot N: "pianoN(1)" and "pianoN(2)", copied as "pianoN(1)(Clone)" and
/// "pianoN(2)(Clone)", with colliders tagged "circleN" like pop's.
[[nodiscard]] std::string pianoTemplate(Slot slot, int half);
[[nodiscard]] std::string pianoClone(Slot slot, int half);
/// The object that carries slot N's ring spawner: "pianoclashN".
[[nodiscard]] std::string pianoClashName(Slot slot);

/// Piano ball script (`pianosyoutotu` of a slot), on the halves of the pop round's piano pairs:
/// draws its slot's colour when a half is made, turns the half black while the pair overlaps,
/// and clears the pair for a pop point when a press lands on either half in the overlap, with
/// the slot's piano ring at the press. No sound, no score pulse, and it judges in every fever
/// state.
class pianosyoutotu final : public Behaviour {
 public:
  pianosyoutotu(Slot slot, GameState& game) : slot_(slot), game_(&game) {}

  void awake() override;
  void start() override;
  void update() override;
  void onTriggerEnter(Object& other) override;
  void onTriggerExit(Object& other) override;

  [[nodiscard]] bool touching() const { return touch_.touching(); }

 private:
  void tint(const Colour& colour);
  [[nodiscard]] BallSlot& memory() const { return game_->legacy.pianoSlots[slot_]; }

  Slot slot_;
  GameState* game_;
  SlotOverlap touch_{slot_};  // the slot's other half overlaps this one
};

}  // namespace crosstap
