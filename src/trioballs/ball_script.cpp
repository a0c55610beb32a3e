// The three-theme ball script at work: tinting a new half's parts, switching them in the
// overlap, and clearing the pair for a point with the slot's clear effect.

#include "trioballs/ball_script.h"

#include "engine/world.h"
#include "round/score.h"
#include "round/tap_judge.h"
#include "services/sound_effects.h"
#include "shared/names.h"
#include "trioballs/background.h"

namespace crosstap {

namespace {

constexpr const char* kSoundObject = "sound";

// Channel × numerator, then divided by 255, as the factors are written.
float share(float largest, float numerator) { return largest * numerator / 255; }

}  // namespace

Colour ringColour(const Colour& slot) {
  const ChannelOrder order = channelOrder(slot);
  const float largest = channel(slot, order.largest);
  Colour ring{0, 0, 0, 1};
  channel(ring, order.largest) = largest;
  channel(ring, order.middle) = share(largest, 60);
  channel(ring, order.smallest) = share(largest, 60);
  return ring;
}

Colour plasmaColour(const Colour& slot) {
  const ChannelOrder order = channelOrder(slot);
  const float largest = channel(slot, order.largest);
  Colour plasma{0, 0, 0, 1};
  channel(plasma, order.largest) = largest;
  if (order.largest == Channel::Red) {
    // Led by red, the plasma leans to blue whichever of green and blue is larger.
    plasma.g = share(largest, 175);
    plasma.b = share(largest, 200);
  } else {
    channel(plasma, order.middle) = share(largest, 200);
    channel(plasma, order.smallest) = share(largest, 175);
  }
  return plasma;
}

void syoutotu::start() {
  touch1_.reset();
  memory().colour = round().slotColour[slot_].withAlpha(1);
  for (const PartTint& tint : rules_->tint) paint(tint);
  if (rules_->apartAtStart[slot_]) switchParts(false);
}

void syoutotu::update() {
  if (round().feaver != FeverState::Normal) return;
  const Tap tap = judgeTap(world(), names::halfClone(slot_, 1), names::halfClone(slot_, 2));
  if (!tap.pressed) return;
  memory().aTapPoint = {tap.point.x, tap.point.y, kEffectDepth};
  if (tap.onPair && touch1_.touching()) clearPair();
}

void syoutotu::clearPair() {
  World& w = world();
  Object& horizontal = w.byName(names::halfClone(slot_, 1));
  Object& vertical = w.byName(names::halfClone(slot_, 2));
  // Both halves may carry the script and judge the same press: the first clears the pair.
  if (horizontal.destroyed() || vertical.destroyed()) return;
  w.destroy(horizontal.id());
  w.destroy(vertical.id());
  // The point and its pulse are the player's before any effect is shown, so a scene without
  // one of them costs a look, not a point.
  score::addclearpoint(round(), 1);
  score::countup(w, round());
  round().tamadraw[slot_] = false;
  const glm::vec3 at = memory().aTapPoint;
  for (Template* effect : effects_) {
    if (effect != nullptr) w.instantiate(*effect, at);
  }
  if (rules_->recoloursBackground) {
    w.behaviourOn<haikeichange>(haikeichange::kObjectName).change(slot_);
  }
  w.behaviourOn<soundeffect>(kSoundObject).sound();
}

void syoutotu::onTriggerEnter(Object& other) {
  touch1_.enter(other, [this] { mark(true); });
}

void syoutotu::onTriggerExit(Object& other) {
  touch1_.exit(other, [this] { mark(false); });
}

void syoutotu::mark(bool overlapping) const {
  switchParts(overlapping);
  for (const PartTint& tint : overlapping ? rules_->overlapTint : rules_->apartTint) paint(tint);
}

Object& syoutotu::part(const char* name) const {
  Object* found = world().findChild(self(), name);
  if (found == nullptr) throw MissingObject(std::string("no part ") + name + " on " + self().name);
  return *found;
}

void syoutotu::switchParts(bool overlapping) const {
  for (const PartSwitch& each : rules_->overlapSwitch) {
    if (each.part != nullptr) part(each.part).active = each.shownInOverlap == overlapping;
  }
}

void syoutotu::paint(const PartTint& tint) const {
  if (tint.part == nullptr) return;
  const Colour slot = memory().colour;
  Colour colour = kWhite;
  switch (tint.hue) {
    case Hue::Slot:
      colour = slot;
      break;
    case Hue::White:
      break;
    case Hue::Ring:
      colour = ringColour(slot);
      break;
    case Hue::Plasma:
      colour = plasmaColour(slot);
      break;
  }
  colour.a = tint.alpha[slot_];
  Object& target = part(tint.part);
  if (tint.paint == Paint::Sprite) {
    if (!target.sprite) throw MissingObject(std::string("no sprite on ") + tint.part);
    target.sprite->colour = colour;
    return;
  }
  if (!target.particles) throw MissingObject(std::string("no particles on ") + tint.part);
  ParticleSystem& particles = *target.particles;
  switch (tint.paint) {
    case Paint::StartColour:
      particles.settings.startColor = colour;
      break;
    case Paint::Fade:
      particles.colourOverLifetime = Gradient({{0, colour}, {1, colour}}, {{0, 1}, {1, 0}});
      break;
    case Paint::Animation:
      if (!particles.colorAnimation || tint.ramp == nullptr) {
        throw MissingObject(std::string("no colour animation on ") + tint.part);
      }
      recolour(*particles.colorAnimation, colour, *tint.ramp);
      break;
    case Paint::Sprite:
      break;
  }
}

}  // namespace crosstap
