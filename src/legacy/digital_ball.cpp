// The earlier digital ball scripts at work: their slot colours, particle tints, overlap marks
// and clears.

#include "legacy/digital_ball.h"

#include <string>

#include "engine/world.h"
#include "legacy/legacy_round.h"
#include "round/tap_judge.h"
#include "shared/names.h"
#include "trioballs/channel_order.h"

namespace crosstap {

namespace {

// Looks the part up from the half itself, so the two halves of a pair each change their own rings
// or core. A missing part throws MissingObject, which lets callers use the reference without a
// null check.
Object& part(World& world, const Object& half, const char* name) {
  Object* found = world.findChild(half, name);
  if (found == nullptr) throw MissingObject(std::string("no part ") + name);
  return *found;
}

ParticleSystem& particlesOf(Object& object) {
  if (!object.particles) throw MissingObject("no particles on " + object.name);
  return *object.particles;
}

/// A press on either half of the slot's pair while it overlaps; the tap point is kept at the
/// effects' depth whether or not it hits.
bool judgePress(World& world, Slot slot, BallSlot& memory, bool touching) {
  const Tap tap = judgeTap(world, names::halfClone(slot, 1), names::halfClone(slot, 2));
  if (!tap.pressed) return false;
  // Written before the hit is judged, so a press that misses the pair also replaces the point.
  // Both generations pass through here, and both declare a depth of 10.
  memory.aTapPoint = {tap.point.x, tap.point.y, digitalsyoutotu::kEffectDepth};
  return tap.onPair && touching;
}

}  // namespace

Colour derivedDigitalColour(const Colour& slot) {
  const ChannelOrder order = channelOrder(slot);
  Colour derived = slot.withAlpha(1);
  // A slot colour of (0.2, 0.8, 0.4) gives 0.8 * 3 * 0.25 = 0.6 for red, so the result is (0.6,
  // 0.8, 0.4).
  channel(derived, order.smallest) = channel(slot, order.largest) * 3 * 0.25F;
  return derived;
}

void DrawsDigitalColour::awake() {
  // Has to run before the ball scripts' start(), which reads this entry of the digital round even
  // when the pair belongs to a pop round.
  game_->round(Theme::Digital).slotColour[slot_] = randomColour(world().random());
}

void digitalsyoutotu::start() {
  World& w = world();
  const Colour slot = game_->round(Theme::Digital).slotColour[slot_].withAlpha(1);
  // Kept beyond this half's life: digitaleffect::start takes its colour from slot 1's entry.
  memory().colour = slot;
  particlesOf(self()).settings.startColor = derivedDigitalColour(slot).withAlpha(kAlpha);
  particlesOf(part(w, self(), "ring1")).settings.startColor = slot.withAlpha(kAlpha);
  particlesOf(part(w, self(), "ring2")).settings.startColor = slot.withAlpha(kAlpha);
}

void digitalsyoutotu::update() {
  World& w = world();
  if (!judgePress(w, slot_, memory(), touch1_.touching())) return;
  // Both halves run this update and can judge the same press. Only the first to take the pair gets
  // past here, so one press gives one effect and one point.
  if (!takePair(w, names::halfClone(slot_, 1), names::halfClone(slot_, 2))) return;
  if (cypa_ != nullptr) w.instantiate(*cypa_, memory().aTapPoint);
  // The colour came from the digital round, but the point and the slot's release go to the pop
  // round.
  scoreEarlierClear(game_->round(Theme::Pop), slot_);
}

// The two ring sets are exclusive: 3 and 4 in the overlap, 1 and 2 outside it. All four parts must
// exist, or part() throws.
void digitalsyoutotu::showRings(bool overlapping) const {
  World& w = world();
  part(w, self(), "ring3").active = overlapping;
  part(w, self(), "ring4").active = overlapping;
  part(w, self(), "ring1").active = !overlapping;
  part(w, self(), "ring2").active = !overlapping;
}

void digitalsyoutotu::onTriggerEnter(Object& other) {
  touch1_.enter(other, [this] { showRings(true); });
}

void digitalsyoutotu::onTriggerExit(Object& other) {
  touch1_.exit(other, [this] { showRings(false); });
}

void digital2syoutotu::start() {
  World& w = world();
  const Colour slot = game_->round(Theme::Digital).slotColour[slot_].withAlpha(1);
  Object& core = part(w, self(), "circle");
  ParticleSystem& particles = particlesOf(core);
  // Set before the restart below, so that the particles started afresh already have the slot
  // colour.
  particles.settings.startColor = slot.withAlpha(kAlpha);
  // Switched off and on again, the core starts its particles afresh; slots 7 and 8 never did.
  if (slot_.number != 7 && slot_.number != 8) {
    w.setActive(core.id(), false);
    w.setActive(core.id(), true);
  }
  // Both colour keys are the same, so over a particle's life only the alpha changes, from 1 down
  // to 0.
  particles.colourOverLifetime = Gradient({{0, slot}, {1, slot}}, {{0, 1}, {1, 0}});
}

void digital2syoutotu::update() {
  World& w = world();
  // A local memory: this generation needs the point just for its own effect and leaves
  // legacy.digitalSlots untouched.
  BallSlot tap;
  if (!judgePress(w, slot_, tap, touch1_.touching())) return;
  if (!takePair(w, names::halfClone(slot_, 1), names::halfClone(slot_, 2))) return;
  // Without a template the effect is skipped, but the clear still scores.
  if (digipa_ != nullptr) w.instantiate(*digipa_, tap.aTapPoint);
  scoreEarlierClear(game_->round(Theme::Digital), slot_);
}

void digital2syoutotu::showCore(bool overlapping) const {
  World& w = world();
  part(w, self(), "circle").active = !overlapping;
  part(w, self(), "shiro").active = overlapping;
}

void digital2syoutotu::onTriggerEnter(Object& other) {
  touch1_.enter(other, [this] { showCore(true); });
}

void digital2syoutotu::onTriggerExit(Object& other) {
  touch1_.exit(other, [this] { showCore(false); });
}

}  // namespace crosstap
