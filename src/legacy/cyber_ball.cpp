// The earlier cyber ball script at work: slot colour, white in the overlap, clear for a pop
// point; and the faint ring colours from the ten-slot round.

#include "legacy/cyber_ball.h"

#include "engine/world.h"
#include "legacy/legacy_round.h"
#include "round/tap_judge.h"
#include "shared/names.h"
#include "trioballs/channel_order.h"

namespace crosstap {

namespace {
constexpr const char* kPartNames[cybersyoutotu::kParts] = {"cyber1", "cyber2", "cyber3"};
}  // namespace

void cybersyoutotu::awake() {
  // Both halves of a pair are made in one step, so both start in the colour drawn last.
  memory().colour = randomColour(world().random());
}

void cybersyoutotu::start() {
  touch1_.reset();
  tint(memory().colour);
}

void cybersyoutotu::tint(const Colour& colour) const {
  for (const char* name : kPartNames) {
    Object* part = world().findChild(self(), name);
    if (part == nullptr || !part->sprite) throw MissingObject(std::string("no sprite ") + name);
    part->sprite->colour = colour;
  }
}

void cybersyoutotu::update() {
  const Tap tap = judgeTap(world(), names::halfClone(slot_, 1), names::halfClone(slot_, 2));
  if (!tap.pressed) return;
  memory().aTapPoint = {tap.point.x, tap.point.y, kEffectDepth};
  if (tap.onPair && touch1_.touching()) clearPair();
}

void cybersyoutotu::clearPair() {
  World& w = world();
  if (!takePair(w, names::halfClone(slot_, 1), names::halfClone(slot_, 2))) return;
  if (cypa_ != nullptr) w.instantiate(*cypa_, memory().aTapPoint);
  scoreEarlierClear(game_->round(Theme::Pop), slot_);
}

void cybersyoutotu::onTriggerEnter(Object& other) {
  touch1_.enter(other, [this] { tint(kWhite); });
}

void cybersyoutotu::onTriggerExit(Object& other) {
  touch1_.exit(other, [this] { tint(memory().colour); });
}

Colour earlierRingColour(const Colour& slot) {
  const ChannelOrder order = channelOrder(slot);
  Colour ring = slot.withAlpha(1);
  channel(ring, order.middle) = channel(slot, order.largest) * 75 / 255;
  return ring;
}

void Cyberparsyoutotu1::start() {
  const Colour slot = game_->legacy.cyber.slotColour[Slot{1}];
  const Colour colours[2] = {earlierRingColour(slot).withAlpha(kAlpha), slot.withAlpha(kAlpha)};
  const char* names[2] = {"ring1", "ring2"};
  for (int i = 0; i < 2; ++i) {
    Object* ring = world().findChild(self(), names[i]);
    if (ring == nullptr || !ring->particles) throw MissingObject(std::string("no ") + names[i]);
    ring->particles->settings.startColor = colours[i];
  }
}

}  // namespace crosstap
