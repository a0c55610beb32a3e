#pragma once

// What the shared round asks of an earlier round's scene: sweeps with the scene's own clear, a
// game over that leads to "GAMEOVER", the catch sweep, its music and its start cue.

#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/behaviour.h"
#include "round/round_theme.h"
#include "round/tap_judge.h"
#include "shared/game_state.h"

namespace crosstap {

/// The scene that every earlier round ends in.
inline constexpr const char* kGameOverScene = "GAMEOVER";

/// A pair of `slot` leaves the board at `at` (a swept half, or a fever-run pair that cleared
/// itself): the scene shows its own clear there.
using LegacyClear = std::function<void(World& world, Slot slot, glm::vec3 at)>;

/// Sweeps every live pair of the round off the board, each half with the scene's clear, for no
/// points. The halves are the ones the round itself made, whatever their names, so the piano's
/// halves go as surely as pop's. The fever pair's slot is passed over: the catch takes it, and
/// the game over takes it without an effect.
void sweepPairs(World& world, RoundState& round, const LegacyClear& clear);

/// What an earlier round asks of its scene. The fever runs as in the live round; the game over
/// sweeps the board and, half a second later, leaves for "GAMEOVER" with the score: there is no
/// continue offer outside the five play scenes.
class LegacyRoundTheme final : public RoundTheme {
 public:
  static constexpr double kLeaveDelay = 0.5;  // s from the game over to "GAMEOVER"

  LegacyRoundTheme(Theme theme, GameState& game, LegacyClear clear)
      : theme_(theme), game_(&game), clear_(std::move(clear)) {}

  void feverRunClear(World& world, Slot slot, Wave wave, glm::vec3 at) override;
  void feverEnd(World& world) override;
  void gameOver(World& world) override;
  void resumeMusic(World& /*world*/) override {}

 private:
  Theme theme_;
  GameState* game_;
  LegacyClear clear_;
};

/// Rides on the horizontal fever half, ahead of its fever-pair script: in the frame the pair is
/// caught it sweeps the other pairs by the round's own handles, so the catch sweep finds none
/// left and no half of another name stays behind.
class LegacyCatchSweep final : public Behaviour {
 public:
  LegacyCatchSweep(Theme theme, GameState& game, LegacyClear clear)
      : theme_(theme), game_(&game), clear_(std::move(clear)) {}

  void update() override;
  void onTriggerEnter(Object& other) override;
  void onTriggerExit(Object& other) override;

 private:
  Theme theme_;
  GameState* game_;
  LegacyClear clear_;
  bool touch_ = false;  // the fever halves overlap
};

/// How an earlier ball script ends its pair: the point, then the slot let go. In the fever run
/// the slot stays the round's, so that its second wave still runs and the fever still ends.
void scoreEarlierClear(RoundState& round, Slot slot);

/// Destroys both halves unless another script on the pair already has in this frame; says
/// whether this call cleared them.
bool takePair(World& world, const std::string& horizontalName, const std::string& verticalName);

/// Play music of an earlier round: the theme's play music, with no start counted, since the
/// starts that the titles count time the review prompts of the live rounds alone.
class EarlierMusic final : public Behaviour {
 public:
  explicit EarlierMusic(Theme theme) : theme_(theme) {}
  void start() override;

 private:
  Theme theme_;
};

/// A behaviour that runs a scene's hand-off once, when its object starts.
class StartCue final : public Behaviour {
 public:
  explicit StartCue(std::function<void(World&, Object&)> cue) : cue_(std::move(cue)) {}
  void start() override { cue_(world(), self()); }

 private:
  std::function<void(World&, Object&)> cue_;
};

}  // namespace crosstap
