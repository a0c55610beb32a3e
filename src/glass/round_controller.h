#pragma once

// Glass's round controller (`ray`): the fever ring, the sweeps, the fever-run clears, the pane
// shatter and the glass clear sounds.

#include <array>
#include <string>

#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/template.h"
#include "fever/fever_pair.h"
#include "fever/fever_ring.h"
#include "fever/round_end.h"
#include "glass/fever_moments.h"
#include "round/round_theme.h"
#include "round/title_return.h"
#include "shared/game_state.h"

namespace crosstap {

class soundeffect;

/// What the glass scene gives its round controller.
struct RayDef {
  SlotEffects glasseffect;              // each slot's clear effect: sweeps, game over, first wave
  SlotEffects secondWave;               // each slot's clear effect for the fever run's second wave
  Template* clashfeaverball = nullptr;  // the fever ring, named "clashfeaverball"
  Template* warerusource = nullptr;     // the pane that shatters at the fever end
  std::array<std::string, 3> clips;     // the clear sounds; the third also ends the fever
  ObjectId ContinueCanvas;
  ObjectId CountCanvas;
};

/// The glass round controller (`ray`, on "Demo"): what the other themes leave to their ring and
/// round end. At the catch it puts the fever ring at the press and sweeps the other pairs away;
/// it grows the ring through the fever intro and then starts the run; it takes each fever-run
/// pair away with its slot's clear effect; at the fever end it shatters a pane of the run's
/// background colour; and it plays the glass clear sounds.
///
/// The sweeps, the game over, the continue choice half a second later and the title returns are
/// the shared round end's (glass's row of it), which this controller puts on its own object.
class ray final : public Behaviour, public TitleReturn, public FeverCatch {
 public:
  static constexpr std::string_view kObjectName = scenesOf(Theme::Glass).roundEnd;

  ray(GameState& game, RayDef def) : game_(&game), def_(std::move(def)) {}

  void awake() override;
  void start() override;
  /// Grows the ring through the fever intro; once it has grown, the fever run starts.
  void update() override;

  /// One of the three clear sounds, drawn evenly.
  void sound();
  /// The fever ring, where the catching press was, at the halves' depth.
  void feaverclash() override;
  /// The catch sweep: the fever intro begins and every other pair goes with its clear effect and
  /// sound, for no points.
  void feaverclick() override;
  /// A fever-run pair of `slot` goes with its clear effect and a sound; the last pair of the run
  /// also tells the round that the run is over.
  void glassclash(Slot slot, Wave wave);
  /// The fever end: the ring goes and a pane of the run's background colour shatters.
  void endfeaver();
  /// The game over: the board is swept, the score is 0, and half a second later the continue
  /// offer shows (the first game of a run) or the run returns to the title (`toglasshyousi`).
  void gameover();
  void ToHyousi() override { roundEnd_->ToHyousi(); }
  void SkipToHyousi() override { roundEnd_->SkipToHyousi(); }
  void ContinueToMain() { roundEnd_->ContinueToMain(); }

  /// The continue offer has been shown in this run.
  static bool& ContinueOnGlass(GameState& game) { return game.roundEnd(Theme::Glass).continueOn; }
  /// A glass game has ended and its points wait for the title.
  static bool& pointgetglass(GameState& game) { return game.round(Theme::Glass).pointget; }

 private:
  [[nodiscard]] RoundState& round() const { return game_->round(Theme::Glass); }

  GameState* game_;
  RayDef def_;
  feaverafter* roundEnd_ = nullptr;
  soundeffect* clearSound_ = nullptr;
  AudioSource audioSource_;
  ClipId audioClip3_ = -1;
  ObjectId feaverbigball_;  // the current fever ring
  RingGrowth growth_ = glassfever::kRingGrowth;
  float scalesize_ = 0;  // the ring's base scale
};

}  // namespace crosstap
