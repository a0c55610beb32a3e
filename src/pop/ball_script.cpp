// Pop's ball script at work: tinting the half, marking the overlap, dropping trail dots and
// judging the press.

#include "pop/ball_script.h"

#include "engine/world.h"
#include "pop/hit_burst.h"
#include "round/score.h"
#include "round/tap_judge.h"
#include "shared/names.h"

namespace crosstap {

void circlesyoutotu::awake() {
  // Every new half redraws its slot's colour; both halves of a pair start in the one drawn last.
  game_->ballSlot(Theme::Pop, slot_).colour = randomColour(world().random());
}

void circlesyoutotu::start() {
  // The slot's burst object is looked for first: a half whose burst is missing neither tints
  // nor trails. Slots 7 and 8 do not look, and start whether or not theirs is there.
  if (slot_.number != 7 && slot_.number != 8) {
    static_cast<void>(world().byName(names::clash(slot_)));
  }
  touch1_.reset();
  if (self().sprite) self().sprite->colour = game_->ballSlot(Theme::Pop, slot_).colour;
  world().every(selfId(), kTrailInterval, [this] { onTimer(); });
}

void circlesyoutotu::update() {
  if (round().feaver != FeverState::Normal) return;
  const Tap tap = judgeTap(world(), names::halfClone(slot_, 1), names::halfClone(slot_, 2));
  if (!tap.pressed) return;
  game_->ballSlot(Theme::Pop, slot_).aTapPoint = tap.point;
  if (judges_ && tap.onPair && touch1_.touching()) hit();
}

void circlesyoutotu::hit() {
  World& w = world();
  w.destroy(w.byName(names::halfClone(slot_, 1)).id());
  w.destroy(w.byName(names::halfClone(slot_, 2)).id());
  w.behaviourOn<ballclash>(names::clash(slot_)).balleight();
  score::addclearpoint(round(), 1);
  score::countup(w, round());
  round().tamadraw[slot_] = false;
}

void circlesyoutotu::onTriggerEnter(Object& other) {
  if (round().feaver != FeverState::Normal) return;
  touch1_.enter(other, [this] { tint(kBlack); });
}

void circlesyoutotu::onTriggerExit(Object& other) {
  touch1_.exit(other, [this] { tint(game_->ballSlot(Theme::Pop, slot_).colour); });
}

void circlesyoutotu::tint(const Colour& colour) {
  if (self().sprite) self().sprite->colour = colour;
}

void circlesyoutotu::onTimer() {
  if (round().feaver != FeverState::Normal || circlesmall_ == nullptr) return;
  world().instantiate(*circlesmall_, self().transform.position);
}

}  // namespace crosstap
