#pragma once

// The cyber, digital and neon play scenes, and the art that sets each apart.

#include <string>
#include <vector>

#include "fever/round_end.h"
#include "round/round.h"
#include "scenes/round_ui.h"
#include "shared/game_state.h"

namespace crosstap {

class World;

/// The templates a cyber, digital or neon scene hands to its round.
struct TrioPieces {
  RoundTemplates round;          // halves, second wave and fever pair, each with its script
  SlotEffects neonpa;            // each slot's clear effect, for the sweeps and the fever run
  Template* ring = nullptr;      // the fever ring "clashfeaverball"
  Template* feverEnd = nullptr;  // shown for a second when the fever ends
};

/// What one of the cyber, digital and neon play scenes looks and sounds like. The round, the
/// fever, the round end and the services around them are the same in all three.
struct TrioArt {
  Theme theme;
  Colour ground;  // the clear colour behind everything
  Colour score;   // the large quiet score
  OfferLook offer;
  std::vector<std::string> clearSounds;  // "sound" plays one a clear, drawn at random if several
  std::string feverEndSound;
  /// Makes the theme's templates and its backdrop (with "haikeichange" and "neonback" where
  /// the theme has them).
  TrioPieces (*build)(World& world, GameState& game);
};

/// A cyber, digital or neon play scene.
void buildTrioPlay(World& world, GameState& game, const TrioArt& art);

void buildCyberPlay(World& world, GameState& game);
void buildDigitalPlay(World& world, GameState& game);
void buildNeonPlay(World& world, GameState& game);

}  // namespace crosstap
