#pragma once

#include "engine/behaviour.h"
#include "shared/game_state.h"

namespace crosstap {

/// The fever-pair script (`feaversyoutotu`, `feaversyoutotucyber`, `feaversyoutotudigital`,
/// `feaversyoutotuneon`): marks the fever pair while its halves overlap and, when a press lands on
/// it in the overlap, catches it: the board is swept, the fever begins with a point, and the
/// fever ring grows from the press. Only the horizontal half's instance judges.
///
/// The overlap mark is the theme's own: pop turns the half black; cyber shows its second ring
/// ("ring2" for "ring1") and digital its second core ("en2" for "en"), both undone at the parting;
/// neon glows white, and the glow stays after the parting.
class feaversyoutotu final : public Behaviour {
 public:
  feaversyoutotu(Theme theme, GameState& game, bool judges)
      : theme_(theme), game_(&game), judges_(judges) {}

  void awake() override;
  void start() override { touch1_ = false; }
  void update() override;
  void onTriggerEnter(Object& other) override;
  void onTriggerExit(Object& other) override;

 private:
  void catchPair();

  Theme theme_;
  GameState* game_;
  bool judges_;
  bool touch1_ = false;
};

}  // namespace crosstap
