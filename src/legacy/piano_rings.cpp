// Copying a piano ring at the slot's tap point, and its growth and fade.

#include "legacy/piano_rings.h"

#include <spdlog/spdlog.h>

#include "engine/world.h"
#include "shared/screen_corners.h"

namespace crosstap {

void pianoclash::start() {
  const Camera& camera = world().camera();
  logScreenCorners(camera);
  const glm::vec3 bottomRight = camera.screenBottomRight();
  transclash_ = bottomRight.x / 12;
}

void pianoclash::balleight() {
  const BallSlot& script = game_->legacy.pianoSlots[slot_];
  const glm::vec3 pos{script.aTapPoint.x, script.aTapPoint.y, kDepth};
  spdlog::debug("({:.2f}, {:.2f}, {:.2f})", pos.x, pos.y, pos.z);
  Colour& colour = game_->legacy.pianoRing[slot_];
  colour = script.colour.withAlpha(1);
  if (clashno1_ == nullptr) return;
  // The template keeps the scale and colour; the copy shows them until its ring starts.
  clashno1_->def.transform.scale = {transclash_, transclash_, transclash_};
  if (clashno1_->def.sprite) clashno1_->def.sprite->colour = colour;
  world().instantiate(*clashno1_, pos);
}

void pianohirogaru::start() {
  colour_ = game_->legacy.pianoRing[slot_];
  Object& own = self();
  own.transform.scale = {kStartScale, kStartScale, kStartScale};
  if (own.sprite) own.sprite->colour = colour_.withAlpha(1);
  alpha_ = 1;
}

void pianohirogaru::update() {
  Object& own = self();
  if (!breakobj_) {
    hirogaruxy_ += growth(slot_);
    own.transform.scale = {hirogaruxy_, hirogaruxy_, kStartScale};
    alpha_ -= kFadePerFrame;
    if (own.sprite) own.sprite->colour = colour_.withAlpha(alpha_);
  }
  if (alpha_ < 0 && !breakobj_) {
    world().destroy(selfId());
    breakobj_ = true;
  }
}

}  // namespace crosstap
