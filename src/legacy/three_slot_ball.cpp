// The three-slot digital ball script, burst and fragments at work.

#include "legacy/three_slot_ball.h"

#include "engine/world.h"
#include "legacy/three_slot.h"
#include "round/tap_judge.h"
#include "shared/names.h"

namespace crosstap {

namespace degitalnames {
// Each half of a pair polls for a tap while a trigger overlap tracks whether it lies on its
// partner. A tap inside the overlap destroys both halves, starts the slot's burst, scores a point
// and asks the controller for another pair. The scripts talk through the slot's entries in the
// game state: the halves write a colour and a tap point, the burst reads both, and it leaves its
// own colour there for the fragments to pick up when they start. The tap point must therefore be
// stored before the burst begins.
std::string halfTemplate(Slot slot, int half) {
  return "degital" + std::to_string(slot.number) + "(" + std::to_string(half) + ")";
}
std::string clash(Slot slot) { return "degitalclash" + std::to_string(slot.number); }
}  // namespace degitalnames

void degitalsyoutotu::awake() {
  // Both halves of a pair are made in one step, so both start in the colour drawn last.
  ballSlot().colour = randomColour(world().random());
}

void degitalsyoutotu::start() {
  touch1_.reset();
  if (self().sprite) self().sprite->colour = ballSlot().colour;
}

void degitalsyoutotu::update() {
  const std::string horizontal = cloneName(degitalnames::halfTemplate(slot_, 1));
  const std::string vertical = cloneName(degitalnames::halfTemplate(slot_, 2));
  const Tap tap = judgeTap(world(), horizontal, vertical);
  if (!tap.pressed) return;
  // A press is recorded even when it misses the pair, so this holds the slot's last press, not its
  // last clear.
  ballSlot().aTapPoint = tap.point;
  if (!tap.onPair || !touch1_.touching()) return;
  // Both halves judge the same press; once the first has cleared the pair, its halves are on
  // their way out and the second finds nothing left to clear.
  const Object* h = world().findByName(horizontal);
  const Object* v = world().findByName(vertical);
  if (h == nullptr || v == nullptr || h->destroyed() || v->destroyed()) return;
  clear();
}

void degitalsyoutotu::clear() {
  World& w = world();
  w.destroy(w.byName(cloneName(degitalnames::halfTemplate(slot_, 1))).id());
  w.destroy(w.byName(cloneName(degitalnames::halfTemplate(slot_, 2))).id());
  // The burst takes the cleared pair's colour before the new pair draws its own.
  w.behaviourOn<degitalclash>(degitalnames::clash(slot_)).balleight();
  auto& controller = w.behaviourOn<ThreeSlotController>(names::kController);
  controller.addclearpoint(1);
  controller.state().destroy[static_cast<std::size_t>(slot_.index())] = false;
  controller.tamaseisei(slot_);
}

void degitalsyoutotu::onTriggerEnter(Object& other) {
  touch1_.enter(other, [this] { tint(kBlack); });
}

void degitalsyoutotu::onTriggerExit(Object& other) {
  // The colour is read from the slot when the callback runs, not when the overlap began.
  touch1_.exit(other, [this] { tint(ballSlot().colour); });
}

void degitalsyoutotu::tint(const Colour& colour) {
  if (self().sprite) self().sprite->colour = colour;
}

void degitalclash::start() {
  World& w = world();
  const float r = w.camera().screenBottomRight().x;
  // With r = 5, slot 1 draws its half-widths from -0.5 to 0.5 and the other slots from -5 to 5.
  const float a = slot_.number == 1 ? r / 10 : r;
  Random& random = w.random();
  // Until these are drawn the boxes have no size, and a burst would put every fragment on the
  // press itself.
  x1_ = random.range(-a, a);
  x2_ = random.range(-a, a);
  y1_ = random.range(-a, a);
  y2_ = random.range(-a, a);
  alpha1_ = kTimerStart;
}

void degitalclash::balleight() {
  const auto index = static_cast<std::size_t>(slot_.index());
  // The centre is copied, so a later press that clears nothing does not move a burst that is still
  // running.
  pos_ = game_->legacy.degitalSlots[index].aTapPoint;
  Random& random = world().random();
  const float x1 = random.range(pos_.x - x1_, pos_.x + x1_);
  const float x2 = random.range(pos_.x - x2_, pos_.x + x2_);
  const float y1 = random.range(pos_.y - y1_, pos_.y + y1_);
  const float y2 = random.range(pos_.y - y2_, pos_.y + y2_);
  // This has to be set before the fragments are made, because each one reads it in its own
  // start().
  game_->legacy.degitalclashColour[index] = game_->legacy.degitalSlots[index].colour;
  // The first pair is made here and not in update(), so even slot 1, which skips frames at random,
  // shows something at once.
  world().instantiate(*clashno1_, {x1, y1, 1});
  world().instantiate(*clashno2_, {x2, y2, 1});
  wave_ = false;
  alpha1_ = kTimerStart;
  updateok_ = true;
}

void degitalclash::update() {
  if (!updateok_ || wave_) return;
  // Fifty steps of 20 bring 1000 to exactly 0, which does not end the burst; the 51st gives -20
  // and does.
  alpha1_ -= kTimerStep;
  if (alpha1_ < 0) wave_ = true;  // this frame still scatters
  // The timer has already moved on, so a skipped frame still counts towards the burst's length.
  if (slot_.number == 1 && world().random().rangeInclusive(0, 2) != 0) return;
  scatter();
}

void degitalclash::scatter() {
  World& w = world();
  Random& random = w.random();
  const glm::vec3 pos1{random.range(pos_.x - x1_, pos_.x + x1_),
                       random.range(pos_.y - y1_, pos_.y + y1_), 1};
  const glm::vec3 pos2{random.range(pos_.x - x2_, pos_.x + x2_),
                       random.range(pos_.y - y2_, pos_.y + y2_), 1};
  w.instantiate(*clashno1_, pos1);
  w.instantiate(*clashno2_, pos2);
}

void degital::start() {
  Random& random = world().random();
  const float size = random.range(0, kLargest);
  self().transform.scale = {size, size, size};
  // A copy is kept, so a later burst in the same slot does not recolour fragments that are already
  // fading.
  colour_ = game_->legacy.degitalclashColour[static_cast<std::size_t>(slot_.index())];
  alpha_ = 1;
  if (self().sprite) self().sprite->colour = colour_.withAlpha(1);
  self().transform.euler.z = random.range(-360, 360);
}

void degital::update() {
  // Stops an update that arrives after the removal request from asking again.
  if (breakobj_) return;
  alpha_ -= slot_.number == 1 ? kSlowFade : kFastFade;
  if (self().sprite) self().sprite->colour = colour_.withAlpha(alpha_);
  if (alpha_ < 0) {
    world().destroy(selfId());
    breakobj_ = true;
  }
}

}  // namespace crosstap
