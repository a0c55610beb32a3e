#pragma once

// A play scene's continue offer and countdown, and the colours they take.

#include "engine/colour.h"
#include "engine/handle.h"

namespace crosstap {

class World;

/// The colours of a play scene's continue offer and countdown.
struct OfferLook {
  Colour backdrop;  // veils the board
  Colour ink;       // title, hint and skip label
  Colour accent;    // the video button
  Colour gauge;     // the time left
  Colour count;     // the countdown's digits
};

/// The continue offer, hidden until the first game over of a run; `roundEndSkip` receives its
/// "No thanks" button, which the scene binds to its round end.
ObjectId spawnContinueOffer(World& world, const OfferLook& look, ObjectId& roundEndSkip);

/// The countdown that reloads the play scene after an accepted offer; returns its digits, which
/// are switched on to start it.
ObjectId spawnCountdown(World& world, const OfferLook& look);

}  // namespace crosstap
