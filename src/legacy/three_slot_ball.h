#pragma once

// The three-slot digital round's names, its ball script, its bursts and their fragments.

#include <string>

#include <glm/vec3.hpp>

#include "engine/behaviour.h"
#include "engine/template.h"
#include "round/slot_overlap.h"
#include "shared/game_state.h"

namespace crosstap {

/// The three-slot digital names: halves "degitalN(1)" and "degitalN(2)" with the trigger tag
/// "circleN", and slot N's burst on "degitalclashN".
namespace degitalnames {
std::string halfTemplate(Slot slot, int half);
std::string clash(Slot slot);
}  // namespace degitalnames

/// Three-slot ball script (`degitalsyoutotu` of slot 1 to 3): every new half redraws its slot's
/// colour and tints itself in it, turns black while its pair overlaps, and a press on either
/// half in the overlap clears the pair: the slot's burst at the press, a point to
/// `degitalcreate` and a new pair in the slot at once.
class degitalsyoutotu final : public Behaviour {
 public:
  degitalsyoutotu(Slot slot, GameState& game) : slot_(slot), game_(&game) {}

  void awake() override;
  void start() override;
  void update() override;
  void onTriggerEnter(Object& other) override;
  void onTriggerExit(Object& other) override;

  [[nodiscard]] bool touching() const { return touch1_.touching(); }

 private:
  void clear();
  void tint(const Colour& colour);
  [[nodiscard]] BallSlot& ballSlot() const {
    return game_->legacy.degitalSlots[static_cast<std::size_t>(slot_.index())];
  }

  Slot slot_;
  GameState* game_;
  SlotOverlap touch1_{slot_};  // the slot's other half overlaps this one
};

/// Three-slot burst (`degitalclash` of slot 1 to 3), on "degitalclashN": for 51 frames after a
/// clear it scatters pairs of fragments in two boxes about the press, in the cleared pair's
/// colour. The boxes' sizes are drawn once, when the object starts; slot 1's are small and it
/// makes a pair only one frame in three on average.
class degitalclash final : public Behaviour {
 public:
  static constexpr float kTimerStart = 1000;
  static constexpr float kTimerStep = 20;  // a frame

  degitalclash(Slot slot, GameState& game, Template* clashno1, Template* clashno2)
      : slot_(slot), game_(&game), clashno1_(clashno1), clashno2_(clashno2) {}

  void start() override;
  void update() override;
  /// Starts a burst at the slot's last press, over any that runs.
  void balleight();

  [[nodiscard]] bool running() const { return updateok_ && !wave_; }

 private:
  void scatter();

  Slot slot_;
  GameState* game_;
  Template* clashno1_;
  Template* clashno2_;
  glm::vec3 pos_{0, 0, 0};  // the burst's centre
  float x1_ = 0;            // the two boxes' half-widths; a negative one spreads as its size
  float x2_ = 0;
  float y1_ = 0;
  float y2_ = 0;
  float alpha1_ = kTimerStart;
  bool wave_ = false;      // this burst is over
  bool updateok_ = false;  // a burst has been started
};

/// A burst fragment (`degital`, `degital2`, `degital3` for slots 1 to 3): a random size and
/// angle in its burst's colour, fading until it removes itself; slot 1's fade over about 100
/// frames, the others' over about 20.
class degital final : public Behaviour {
 public:
  static constexpr float kSlowFade = 0.01F;  // slot 1, a frame
  static constexpr float kFastFade = 0.05F;  // slots 2 and 3
  static constexpr float kLargest = 1.2F;    // scale

  degital(Slot slot, GameState& game) : slot_(slot), game_(&game) {}

  void start() override;
  void update() override;

 private:
  Slot slot_;
  GameState* game_;
  Colour colour_{1, 1, 1, 1};
  float alpha_ = 1;
  bool breakobj_ = false;  // its removal has been asked for
};

}  // namespace crosstap
