#pragma once

#include "shared/theme.h"

namespace crosstap {

/// What one theme's round does its own way. Everything else about a round is the same in all.
struct RoundRules {
  Theme theme = Theme::Pop;
  float ballScale = 0.45F;      // a half's scale, and the avoid box's half side, as a share of R
  float tabletScale = 0.9F;     // further scale on a device whose model names a tablet
  float startSpeed = 3.2F;      // world units a second of the round's first pair
  float speedStep = 0.05F;      // added for every later pair
  float speedCap = 6.5F;        // the fastest a pair ever starts
  float feverSpeed = 10;        // every fever-run pair moves this fast
  float dynamicInterval = 700;  // ms between dynamic pairs at first
  int firstDynamicSlot = 4;     // the slot that the dynamic schedule starts with
  double feverEndDelay = 1.0;   // s from the run's last clear to the fever end
  bool storesContinueOk = true;
  float spawnDepth = 1;  // z of the halves
};

inline constexpr RoundRules kPopRules{};

}  // namespace crosstap
