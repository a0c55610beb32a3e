// The scenes' decorations at work: blinking, outlining, bringing forward, rising sprites,
// spinning and glowing.

#include "front/decorations.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/world.h"
#include "shared/screen_corners.h"

namespace crosstap {

// Stopped matches neither branch, so a stopped label is not written at all. The turning points lie
// just outside 0 to 1: a climb ends at about 1.02, and a fall ends at about -0.02.
void BlinkingLabel::update() {
  Object& label = self();
  if (!label.text) return;
  if (change_ == Blink::FadingOut) {
    alpha_ -= kStep;
    label.text->colour = ink_.withAlpha(alpha_);
    if (alpha_ >= 0) return;
    change_ = Blink::FadingIn;  // and climbs again in this same frame
  }
  // A plain if, not an else, so the frame that falls below 0 also takes a step up: -0.02 becomes 0
  // and the second colour written is the one that stays.
  if (change_ == Blink::FadingIn) {
    alpha_ += kStep;
    label.text->colour = ink_.withAlpha(alpha_);
    if (alpha_ > 1) change_ = Blink::FadingOut;
  }
}

// Everything is copied afresh from the source each frame, so a change made directly to a copy
// lasts only until the next update. If the source is gone or has no text, the copies stay as they
// last were.
void TextOutline::update() {
  World& w = world();
  const Object* text = w.get(source_);
  if (text == nullptr || !text->text) return;
  for (std::size_t k = 0; k < kCopies; ++k) {
    Object* copy = w.get(copies_[k]);
    // A missing copy is skipped and the others still follow.
    if (copy == nullptr || !copy->text) continue;
    // Eight copies stand 45 degrees apart: k = 0 is offset by (4, 0), k = 2 by (0, 4).
    const float turn = static_cast<float>(k) * glm::two_pi<float>() / kCopies;
    copy->transform.position =
        text->transform.position + glm::vec3{std::cos(turn) * kWidth, std::sin(turn) * kWidth, 0};
    copy->transform.scale = text->transform.scale;
    copy->text->text = text->text->text;
    copy->text->fontSize = text->text->fontSize;
    // The two opacities multiply, so the outline fades with its text: ink at 0.8 round a text at
    // 0.5 is drawn at 0.4.
    copy->text->colour = ink_.withAlpha(ink_.a * text->text->colour.a);
    copy->active = text->active;
  }
}

void ComesForward::update() {
  World& w = world();
  // A group that no longer exists counts as switched off, so the texts come forward then too.
  // Nothing here sends them back if the group is switched on again.
  if (const Object* group = w.get(group_); group != nullptr && w.activeInHierarchy(*group)) return;
  for (ObjectId id : texts_) {
    if (Object* text = w.get(id)) text->layer = CanvasLayer::Front;
  }
}

namespace {

using SlotRule = RisingFieldRules::SlotRule;

/// A `classic` slot: drawn between 2B + 2 and 4B (slot 1 without the + 2).
constexpr SlotRule classicSlot(float fade, bool doubled = false, float plus = 2) {
  // With B = -5 the bounds are -8 and -20, and slot 1 starts from -10. For a negative B the first
  // bound is the higher one.
  return {2, plus, 4, doubled, fade};
}
/// A `ROTATEARI` slot: drawn between 2B + 2 and `highB` × B (slot 1 exactly at 2B).
constexpr SlotRule rotateariSlot(float fade, float highB = 2, bool doubled = false,
                                 float plus = 2) {
  // With B = -5 the usual bounds are -8 and -10, and a highB of 3 widens them to -8 and -15.
  return {2, plus, highB, doubled, fade};
}

}  // namespace

// Fade steps set how long a copy lives: 0.001 gives about 1000 frames, some 17 seconds at 60
// frames a second, and 0.006 about 167 frames. Order matters, since entry i pairs with template i.
const RisingFieldRules kClassicField{
    .widthDivisor = 100,
    .scaleXLow = 5,
    .scaleXHigh = 10,
    .scaleYLow = 1,
    .scaleYHigh = 2,
    .turns = false,
    .slots = {{
        classicSlot(0.003F, false, 0), classicSlot(0.003F),       classicSlot(0.002F, true),
        classicSlot(0.001F, true),     classicSlot(0.005F, true), classicSlot(0.003F),
        classicSlot(0.004F),           classicSlot(0.006F),       classicSlot(0.002F),
        classicSlot(0.001F),           classicSlot(0.003F),       classicSlot(0.004F),
        classicSlot(0.004F),           classicSlot(0.002F),       classicSlot(0.003F),
        classicSlot(0.002F),           classicSlot(0.002F),       classicSlot(0.004F),
        classicSlot(0.004F),           classicSlot(0.004F),
    }},
};

const RisingFieldRules kRotateariField{
    .widthDivisor = 200,
    .scaleXLow = 0.1F,
    .scaleXHigh = 1,
    .scaleYLow = 0.1F,
    .scaleYHigh = 1,
    .turns = true,
    .slots = {{
        rotateariSlot(0.002F, 2, false, 0),
        rotateariSlot(0.002F),
        rotateariSlot(0.002F, 2, true),
        rotateariSlot(0.001F, 2, true),
        rotateariSlot(0.002F, 2, true),
        rotateariSlot(0.003F),
        rotateariSlot(0.002F),
        rotateariSlot(0.002F),
        rotateariSlot(0.001F),
        rotateariSlot(0.001F),
        rotateariSlot(0.003F),
        rotateariSlot(0.001F, 3),
        rotateariSlot(0.004F, 3),
        rotateariSlot(0.002F, 3),
        rotateariSlot(0.003F, 3),
        rotateariSlot(0.002F, 3),
        rotateariSlot(0.002F, 3),
        rotateariSlot(0.004F, 3),
        rotateariSlot(0.004F, 3),
        rotateariSlot(0.004F, 3),
    }},
};

void RisingField::start() {
  World& w = world();
  w.setTargetFrameRate(60);
  logScreenCorners(w.camera());
  // Worked out once, so a later change of screen width does not alter the speed. A width of 1080
  // gives 10.8 units a second for the classic field and 5.4 for the other.
  yplus_ = static_cast<float>(w.camera().screenWidth()) / rules_->widthDivisor;
}

// Fills a slot but leaves its alpha alone; update() has already put that back to 1 when the last
// copy went.
void RisingField::spawn(std::size_t index) {
  World& w = world();
  Random& random = w.random();
  const SlotRule& rule = rules_->slots[index];
  const float left = w.camera().screenTopLeft().x;
  const float right = w.camera().screenBottomRight().x;
  const float bottom = w.camera().screenBottomRight().y;
  const float x = random.range(left + 1, right - 1);
  const float height = random.range(rule.lowB * bottom + rule.lowPlus, rule.highB * bottom);
  const float scalesize = random.range(rules_->scaleXLow, rules_->scaleXHigh);
  const float scalesizey = random.range(rules_->scaleYLow, rules_->scaleYHigh);
  const float turn = rules_->turns ? random.range(1, 360) : 0;
  Template& eff = *eff_[index];
  // The scale is written into the template itself, so this must come before instantiate(). Each
  // spawn overwrites the scale left by the one before.
  eff.def.transform.scale = {scalesize, scalesizey, 1};
  // Doubling moves the whole range down: with B = -5, a classic slot's -8 to -20 becomes -16 to
  // -40.
  const glm::vec3 at{x, rule.doubled ? 2 * height : height, 1};
  Slot& slot = slots_[index];
  slot.copy = w.instantiate(eff, at, {0, 0, turn}).id();
  slot.alive = true;
}

void RisingField::update() {
  World& w = world();
  const float dt = w.time().deltaTime;
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    Slot& slot = slots_[i];
    // Spawning comes first so that slot.copy names a live object below. The new copy also fades
    // and rises in this same frame, so with a step of 0.005 it first shows at 0.995.
    if (!slot.alive) spawn(i);
    slot.alpha -= rules_->slots[i].fadeStep;
    Object& copy = w.at(slot.copy);
    // The rise is scaled by time but the fade goes by frames, so the distance a copy covers before
    // it vanishes depends on the frame rate.
    copy.transform.position.y += yplus_ * dt;
    if (copy.sprite) copy.sprite->colour = kBlack.withAlpha(slot.alpha);
    if (slot.alpha <= 0) {
      w.destroy(slot.copy);
      // Clearing the handle makes effno() empty until the next frame's spawn.
      slot.copy = {};
      slot.alpha = 1;
      slot.alive = false;
    }
  }
}

// The step is in degrees and ignores elapsed time: kHaguruma needs 720 frames for a full turn,
// kRotatez 45.
void Spinner::update() {
  glm::vec3& euler = self().transform.euler;
  switch (rules_.axis) {
    case SpinnerRules::Axis::X:
      euler.x += rules_.degreesPerFrame;
      break;
    case SpinnerRules::Axis::Y:
      euler.y += rules_.degreesPerFrame;
      break;
    case SpinnerRules::Axis::Z:
      euler.z += rules_.degreesPerFrame;
      break;
  }
}

void Emission::start() {
  // Emitted light adds to the surface's own colour; channels past 1 are drawn as glow.
  auto emit = [](Colour& colour) {
    // White becomes (1, 2, 1) and black (0, 1, 0); opacity is untouched. This is added once, at
    // start, so code that later sets the colour outright removes the green.
    colour.r += kEmissionColor.r;
    colour.g += kEmissionColor.g;
    colour.b += kEmissionColor.b;
  };
  Object& own = self();
  if (own.sprite) emit(own.sprite->colour);
  if (own.image) emit(own.image->look.colour);
}

void parent::start() {
  world().invoke(selfId(), kLifeSeconds, [this] { DelayMethod(); });
}

void parent::DelayMethod() { world().destroy(selfId()); }

}  // namespace crosstap
