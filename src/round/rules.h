#pragma once

// Each theme's round rules: scale, first-pair speed, turning or rolling halves, fever-end
// timing and who takes a fever-run pair away.

#include <optional>

#include "shared/theme.h"

namespace crosstap {

/// What one theme's round does its own way. Everything else about a round is the same in all.
struct RoundRules {
  Theme theme = Theme::Pop;
  float ballScale = 0.45F;   // a half's scale, and the avoid box's half side, as a share of R
  float tabletScale = 0.9F;  // further scale on a device whose model names a tablet
  float startSpeed = 3.2F;   // world units a second, before the first raise
  /// The round's first pair moves at this speed, or in a continued round at the speed the
  /// restored score would have reached; without it, at the round's current speed.
  std::optional<float> firstPairSpeed;
  float speedStep = 0.05F;      // added for every later pair
  float speedCap = 6.5F;        // the fastest a pair ever starts
  int uncappedSlot = 0;         // a slot whose raise ignores the cap (0: none)
  float feverSpeed = 10;        // every fever-run pair moves this fast
  float dynamicInterval = 700;  // ms between dynamic pairs at first
  int firstDynamicSlot = 4;     // the slot that the dynamic schedule starts with
  double feverEndDelay = 1.0;   // s from the run's last clear to the fever end
  double feverEndHold = 0;      // s the fever-end object stays before normal play resumes
  bool storesContinueOk = true;
  bool scoresBeforeGameOver = false;  // the miss stores the score before the round end begins
  bool turnsHalves = false;           // halves are turned to face the way they move
  float rollPerFrame = 0;             // degrees a half rolls each frame of normal play
  bool removesFeverHalves = true;     // the round, not the theme, takes a fever-run pair away
  bool drawsSlotColours = false;      // the round draws each pair's colour for its ball scripts
  float spawnDepth = 1;               // z of the halves
};

inline constexpr RoundRules kPopRules{};

/// Cyber, digital and neon share one round; only the halves' scale differs.
inline constexpr RoundRules trioRules(Theme theme, float ballScale) {
  RoundRules rules;
  rules.theme = theme;
  rules.ballScale = ballScale;
  rules.firstPairSpeed = 3.0F;
  rules.feverEndDelay = 2.0;
  rules.feverEndHold = 1.0;
  rules.storesContinueOk = false;
  rules.scoresBeforeGameOver = true;
  rules.turnsHalves = true;
  rules.drawsSlotColours = true;
  return rules;
}

/// Glass: faceted gems that roll, at depth 2, with slot 4 free of the speed cap; its round
/// controller takes the fever run's pairs away and ends the fever in one step.
inline constexpr RoundRules kGlassRules = [] {
  RoundRules rules;
  rules.theme = Theme::Glass;
  rules.ballScale = 0.5F * 42 / 50 * 1.06F;
  rules.uncappedSlot = 4;
  rules.feverEndDelay = 2.0;
  rules.storesContinueOk = false;
  rules.scoresBeforeGameOver = true;
  rules.rollPerFrame = 4;
  rules.removesFeverHalves = false;
  rules.spawnDepth = 2;
  return rules;
}();

inline constexpr RoundRules kCyberRules = trioRules(Theme::Cyber, 0.45F);
inline constexpr RoundRules kDigitalRules = trioRules(Theme::Digital, 0.081F);
inline constexpr RoundRules kNeonRules = trioRules(Theme::Neon, 0.072F);

}  // namespace crosstap
