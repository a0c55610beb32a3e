// Glass's ball script at work: drawing the slot's colour, darkening the gem in the overlap, and
// clearing the pair with the slot's clear effect and a clear sound.

#include "glass/ball_script.h"

#include "engine/world.h"
#include "glass/round_controller.h"
#include "round/score.h"
#include "round/tap_judge.h"
#include "shared/names.h"

namespace crosstap {

void glasssyoutotu::awake() {
  // Every new half redraws its slot's colour; both halves of a pair glow in the one drawn last.
  memory().colour = randomColour(world().random());
}

void glasssyoutotu::start() { glow(memory().colour); }

void glasssyoutotu::glow(Colour colour) const {
  if (self().mesh) self().mesh->material.set("_EmissionColor", colour.withAlpha(1));
}

void glasssyoutotu::update() {
  if (round().feaver != FeverState::Normal) return;
  const Tap tap = judgeTap(world(), names::halfClone(slot_, 1), names::halfClone(slot_, 2));
  if (!tap.pressed) return;
  memory().aTapPoint = tap.point;
  if (tap.onPair && touch1_.touching()) clearPair();
}

void glasssyoutotu::clearPair() {
  World& w = world();
  Object& horizontal = w.byName(names::halfClone(slot_, 1));
  Object& vertical = w.byName(names::halfClone(slot_, 2));
  // Switched off at once, so that neither the other half's script nor a sweep later in this
  // frame finds, presses or scores them again before they are removed.
  for (Object* half : {&horizontal, &vertical}) {
    half->active = false;
    w.destroy(half->id());
  }
  // The point is the player's before any effect is shown, so a scene without one of them costs
  // a look, not a point.
  score::addclearpoint(round(), 1);
  round().tamadraw[slot_] = false;
  if (glasseffect_ != nullptr) w.instantiate(*glasseffect_, memory().aTapPoint);
  w.behaviourOn<ray>(ray::kObjectName).sound();
  score::countup(w, round());
}

void glasssyoutotu::onTriggerEnter(Object& other) {
  if (round().feaver != FeverState::Normal) return;
  touch1_.enter(other, [this] { glow(kBlack); });
}

void glasssyoutotu::onTriggerExit(Object& other) {
  touch1_.exit(other, [this] { glow(memory().colour); });
}

void glasssyoutotu::loop() {
  if (!leavesTrail(slot_) || circlesmall_ == nullptr) return;
  world().every(selfId(), kTrailInterval, [this] { onTimer(); });
}

void glasssyoutotu::onTimer() {
  Random& random = world().random();
  const glm::vec3 pos = self().transform.position;
  const float x = random.range(pos.x - kTrailSpreadX, pos.x + kTrailSpreadX);
  const float y = random.range(pos.y - kTrailSpreadY, pos.y + kTrailSpreadY);
  world().instantiate(*circlesmall_, {x, y, pos.z});
}

}  // namespace crosstap
