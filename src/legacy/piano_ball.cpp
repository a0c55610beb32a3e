// The piano ball script at work: slot colour, black in the overlap, clear for a pop point with
// the slot's ring.

#include "legacy/piano_ball.h"

#include "engine/world.h"
#include "legacy/legacy_round.h"
#include "legacy/piano_rings.h"
#include "round/tap_judge.h"
#include "shared/names.h"

namespace crosstap {

std::string pianoTemplate(Slot slot, int half) {
  return "piano" + std::to_string(slot.number) + "(" + std::to_string(half) + ")";
}
std::string pianoClone(Slot slot, int half) { return cloneName(pianoTemplate(slot, half)); }
std::string pianoClashName(Slot slot) { return "pianoclash" + std::to_string(slot.number); }

void pianosyoutotu::awake() {
  // Both halves of a pair are made in one step, so both start in the colour drawn last.
  memory().colour = randomColour(world().random());
}

void pianosyoutotu::start() {
  touch_.reset();
  if (self().sprite) self().sprite->colour = memory().colour;
}

void pianosyoutotu::update() {
  World& w = world();
  const Tap tap = judgeTap(w, pianoClone(slot_, 1), pianoClone(slot_, 2));
  if (!tap.pressed) return;
  memory().aTapPoint = tap.point;
  if (!tap.onPair || !touch_.touching()) return;
  if (!takePair(w, pianoClone(slot_, 1), pianoClone(slot_, 2))) return;
  w.behaviourOn<pianoclash>(pianoClashName(slot_)).balleight();
  scoreEarlierClear(game_->round(Theme::Pop), slot_);
}

void pianosyoutotu::onTriggerEnter(Object& other) {
  touch_.enter(other, [this] { tint(kBlack); });
}

void pianosyoutotu::onTriggerExit(Object& other) {
  touch_.exit(other, [this] { tint(memory().colour); });
}

void pianosyoutotu::tint(const Colour& colour) {
  if (self().sprite) self().sprite->colour = colour;
}

}  // namespace crosstap
