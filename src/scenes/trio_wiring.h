#pragma once

// The round's templates of a cyber, digital or neon scene: which halves, second wave, fever
// pair and clear effects go to which slot, and with which script. A theme gives only its art.

#include <functional>
#include <vector>

#include "engine/template.h"
#include "scenes/trio_scenes.h"
#include "shared/slot.h"
#include "shared/theme.h"
#include "trioballs/ball_script.h"

namespace crosstap {

/// What a theme draws for its round.
struct TrioHalves {
  Theme theme;
  const BallScriptRules* script;  // the ball script's row for the theme
  /// A slot's clear effects; the first is also the one the sweeps and the fever run use.
  std::function<std::vector<Template>(Slot)> clears;
  /// A half of the slot, before its name, tag and script are given.
  std::function<Template(Slot)> half;
  /// A half of the fever pair, before its name, tag and script are given.
  std::function<Template()> feverHalf;
};

/// Adds the templates of the halves, the second wave, the fever pair and the clear effects, each
/// half with its script, and names them in `pieces`.
void addTrioHalves(World& world, GameState& game, const TrioHalves& art, TrioPieces& pieces);

}  // namespace crosstap
