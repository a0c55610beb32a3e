// Clearing a pop pair with its burst and a point when its halves touch in the fever run.

#include "pop/contact_clear.h"

#include "engine/world.h"
#include "pop/hit_burst.h"
#include "round/score.h"
#include "shared/names.h"

namespace crosstap {

void circle::onTriggerEnter(Object& other) {
  RoundState& round = game_->round(Theme::Pop);
  if (!acts_ || other.tag != names::slotTag(slot_) || round.feaver != FeverState::Run) return;
  World& w = world();
  Object& own = self();
  round.aTapPoint = own.transform.position;
  w.behaviourOn<ballclash>(names::clash(slot_)).balleight();
  score::addclearpoint(round, 1);
  score::countup(w, round);
  // The round sees the pair gone at its next move and lets the slot go then; its own fever end
  // stays the only one.
  w.destroy(own.id());
  w.destroy(other.id());
}

}  // namespace crosstap
