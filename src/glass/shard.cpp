// Throwing a shard burst from a slot's last press point, and each shard's drift, spin and fade.

#include "glass/shard.h"

#include <string>

#include "engine/world.h"

namespace crosstap {

void glassclash::balleight() {
  World& w = world();
  const BallSlot& ball = game_->ballSlot(Theme::Glass, slot_);
  const glm::vec3 pos{ball.aTapPoint.x, ball.aTapPoint.y, kDepth};
  const Colour colour = ball.colour;
  const int k = w.random().rangeInclusive(kFewest, kMost);
  for (int i = 0; i < k; ++i) {
    const Template* t = clashno_[static_cast<std::size_t>(i)];
    if (t == nullptr) throw MissingObject("no shard template " + std::to_string(i + 1));
    Object& shard = w.instantiate(*t, pos);
    if (auto* hahen = shard.find<glasshahen>()) hahen->takeColour(colour);
  }
}

void glasshahen::start() {
  Random& random = world().random();
  colour_ = firstBurst_ ? kCyan : burstColour_;
  idou_.x = random.range(-kMostDrift, kMostDrift);
  idou_.y = random.range(-kMostDrift, kMostDrift);
  const float sx = random.range(kLeastGrowth, kMostGrowth);
  const float sy = random.range(kLeastGrowth, kMostGrowth);
  self().transform.scale += glm::vec3{sx, sy, 1};
}

void glasshahen::update() {
  Object& shard = self();
  if (firstBurst_) move_ += idou_;
  alpha_ -= kFade;
  if (shard.sprite) shard.sprite->colour = colour_.withAlpha(alpha_);
  const glm::vec2 step = firstBurst_ ? move_ : idou_;
  shard.transform.position += glm::vec3{step, 0};
  rotateAngle_ += world().time().deltaTime * kSpin;
  shard.transform.euler = {0, 0, rotateAngle_};
  // Gone once it no longer shows, rather than drifting on unseen for the rest of the scene.
  if (alpha_ <= 0) world().destroy(selfId());
}

}  // namespace crosstap
