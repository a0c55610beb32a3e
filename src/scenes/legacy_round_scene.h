#pragma once

// What the scenes of the earlier rounds that play on the one round share: the fever pair, the
// catch, the round end and the round itself, with what differs between them as data.

#include <array>

#include "engine/colour.h"
#include "engine/template.h"
#include "legacy/legacy_round.h"
#include "round/round.h"
#include "shared/game_state.h"

namespace crosstap {

class World;

/// What differs between the earlier rounds' scenes; the fever, the round's end and the wiring
/// are the same in all.
struct LegacyScene {
  Theme theme;              // whose round state, fever pair and ring
  Theme music;              // whose play music
  const RoundRules* rules;  // the pop round, or the digital one
  RoundTemplates templates;
  LegacyClear clear;
  Template* ring = nullptr;             // the fever ring
  std::array<Template, 2> feverHalves;  // the fever pair, without its scripts
};

/// The fever, the round end that the catch asks for, and the round with its earlier theme.
void spawnLegacyRound(World& world, GameState& game, LegacyScene scene);

/// Adds `t` as half `half` of `slot`, named and tagged for it, and again as the slot's second
/// wave in the fever run, which looks and plays the same.
void addHalf(World& world, RoundTemplates& templates, Slot slot, int half, Template t);

/// The pop fever pair's look, its rim `rim`; the scene names it and gives it its scripts.
Template rainbowHalf(Colour rim);

}  // namespace crosstap
