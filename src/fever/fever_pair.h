#pragma once

// The fever pair's script, one for every theme: the overlap mark, the catch that sweeps the
// board and starts the fever, and glass's hand-off to its round controller.

#include "engine/behaviour.h"
#include "engine/template.h"
#include "shared/game_state.h"

namespace crosstap {

/// Where glass's catch goes: its round controller makes the ring and sweeps the board itself.
class FeverCatch {
 public:
  virtual ~FeverCatch() = default;
  /// The fever ring, at the catching press.
  virtual void feaverclash() = 0;
  /// The sweep of every other pair, and the fever intro.
  virtual void feaverclick() = 0;
};

/// The fever-pair script (`feaversyoutotu`, `feaversyoutotuglass`, `feaversyoutotucyber`,
/// `feaversyoutotudigital`, `feaversyoutotuneon`): marks the fever pair while its halves overlap
/// and, when a press lands on it in the overlap, catches it: the board is swept, the fever begins
/// with a point, and the fever ring grows from the press. Only the horizontal half's instance
/// judges. Glass hands the ring and the sweep to its round controller on "Demo".
///
/// The overlap mark is the theme's own: pop turns the half black; glass's gem stops glowing and
/// glows pale grey after the parting; cyber shows its second ring ("ring2" for "ring1") and
/// digital its second core ("en2" for "en"), both undone at the parting; neon glows white, and the
/// glow stays after the parting.
class feaversyoutotu final : public Behaviour {
 public:
  static constexpr float kTrailSpreadX = 0.2F;  // a trail dot lands this far either side
  static constexpr float kTrailSpreadY = 0.5F;  // and this far above or below the half

  /// `circlesmall`, `circlesmall2`: glass's two trail dots, where a scene gives them.
  feaversyoutotu(Theme theme, GameState& game, bool judges, Template* circlesmall = nullptr,
                 Template* circlesmall2 = nullptr)
      : theme_(theme),
        game_(&game),
        judges_(judges),
        circlesmall_(circlesmall),
        circlesmall2_(circlesmall2) {}

  void awake() override;
  void start() override { touch1_ = false; }
  void update() override;
  void onTriggerEnter(Object& other) override;
  void onTriggerExit(Object& other) override;

  /// Glass's gem glows mid grey; the earlier glass play code asks for it.
  void colorchange();
  /// Two trail dots near the half, one of each of its dot templates, each at its own random
  /// spot. The round never asks for them: the fever gem leaves no trail in play.
  void onTimer();

 private:
  void catchPair();

  Theme theme_;
  GameState* game_;
  bool judges_;
  Template* circlesmall_;
  Template* circlesmall2_;
  bool touch1_ = false;
};

}  // namespace crosstap
