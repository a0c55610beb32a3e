// Copying the plus flash's two bars at slot 1's last press, stretching and fading them.

#include "trioballs/plus_flash.h"

#include <spdlog/spdlog.h>

#include "engine/world.h"
#include "shared/screen_corners.h"

namespace crosstap {

void clashneon::start() {
  World& w = world();
  audioSource_ = AudioSource(w.audio());
  logScreenCorners(w.camera());
}

void clashneon::balleight() {
  World& w = world();
  if (!sound_.empty()) audioSource_.playOneShot(w.audio().clip(sound_));
  const BallSlot& pop = game_->ballSlot(Theme::Pop, Slot{1});
  const glm::vec3 pos{pop.aTapPoint.x, pop.aTapPoint.y, kDepth};
  spdlog::debug("plus flash at {}, {}, {}", pos.x, pos.y, pos.z);
  colour_ = pop.colour.withAlpha(1);
  // A flash over a running one would leave the running one's bars standing for good.
  removeBars();
  const auto bar = [&](Template* t) {
    Object& copy = w.instantiate(*t, pos);
    copy.transform.scale = {1, 1, 1};
    if (copy.sprite) copy.sprite->colour = colour_;
    return copy.id();
  };
  clash1_ = bar(clashno1_);
  clash2_ = bar(clashno2_);
  alpha_ = 1;
  state_ = Flash::Flashing;
}

void clashneon::update() {
  if (state_ != Flash::Flashing) return;
  World& w = world();
  alpha_ -= kFadePerFrame;
  const glm::vec3 growth[2] = {{1, 0, 0}, {0, 1, 0}};
  const ObjectId bars[2] = {clash1_, clash2_};
  for (int i = 0; i < 2; ++i) {
    Object* bar = w.get(bars[i]);
    if (bar == nullptr) continue;
    if (bar->sprite) bar->sprite->colour = colour_.withAlpha(alpha_);
    bar->transform.scale += growth[i];
  }
  if (alpha_ < 0) {
    removeBars();
    state_ = Flash::Idle;
  }
}

void clashneon::removeBars() {
  world().destroy(clash1_);
  world().destroy(clash2_);
  clash1_ = {};
  clash2_ = {};
}

}  // namespace crosstap
