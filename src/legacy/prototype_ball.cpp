// The prototype ball script at work: tinting, the overlap mark, and a clear that counts once a
// pair.

#include "legacy/prototype_ball.h"

#include "engine/world.h"
#include "round/tap_judge.h"
#include "shared/names.h"

namespace crosstap {

void PrototypeBall::awake() {
  if (!drawsColour_) return;
  *colour_ = randomColour(world().random());
}

void PrototypeBall::start() {
  touch1_.reset();
  paint(look_->startTinted, false);
  paint(look_->tinted, false);
}

void PrototypeBall::paint(const std::vector<std::string>& parts, bool overlapping) {
  World& w = world();
  for (const std::string& name : parts) {
    Object* part = name.empty() ? &self() : w.findChild(self(), name);
    if (part == nullptr) continue;
    if (part->sprite) {
      const float alpha = part->sprite->colour.a;
      part->sprite->colour =
          (overlapping && look_->mark.empty() ? kBlack : *colour_).withAlpha(alpha);
    }
    if (part->particles) {
      Colour& start = part->particles->settings.startColor;
      start = colour_->withAlpha(start.a);
    }
  }
  if (look_->mark.empty()) return;
  if (Object* mark = w.findChild(self(), look_->mark)) mark->active = overlapping;
}

void PrototypeBall::update() {
  World& w = world();
  const std::string horizontal = names::halfClone(slot_, 1);
  const std::string vertical = names::halfClone(slot_, 2);
  const Tap tap = judgeTap(w, horizontal, vertical);
  if (!tap.onPair || !touch1_.touching()) return;
  // Once one half has cleared the pair, both are on their way out: the other half's script
  // finds nothing left to clear.
  Object* h = w.findByName(horizontal);
  Object* v = w.findByName(vertical);
  if (h == nullptr || v == nullptr || h->destroyed() || v->destroyed()) return;
  w.destroy(h->id());
  w.destroy(v->id());
  clear_(w);
}

void PrototypeBall::onTriggerEnter(Object& other) {
  touch1_.enter(other, [this] { paint(look_->tinted, true); });
}

void PrototypeBall::onTriggerExit(Object& other) {
  touch1_.exit(other, [this] { paint(look_->tinted, false); });
}

}  // namespace crosstap
