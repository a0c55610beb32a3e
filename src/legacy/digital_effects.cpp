// The earlier digital effects at work: fading, tinting, dropping the diamond burst's copies and
// spinning.

#include "legacy/digital_effects.h"

#include <algorithm>
#include <cmath>

#include <glm/mat3x3.hpp>
#include <glm/trigonometric.hpp>

#include "engine/mesh.h"
#include "engine/world.h"

namespace crosstap {

namespace {
float rightEdge(const World& world) { return world.camera().screenBottomRight().x; }

// The turn of Euler angles in degrees, composed as an object's is: about y, then x, then z.
glm::mat3 turnOf(glm::vec3 euler) { return glm::mat3(modelMatrix({0, 0, 0}, {1, 1, 1}, euler)); }

// The Euler angles of a turn, in that order; straight up or down, all of the turn about y.
glm::vec3 eulerOf(const glm::mat3& m) {
  const float x = std::asin(std::clamp(-m[2][1], -1.0F, 1.0F));
  if (std::abs(std::cos(x)) < 1e-6F) {
    return glm::degrees(glm::vec3{x, std::atan2(-m[0][2], m[0][0]), 0});
  }
  return glm::degrees(glm::vec3{x, std::atan2(m[2][0], m[2][2]), std::atan2(m[0][1], m[1][1])});
}
}  // namespace

void digitaleffect::start() {
  World& w = world();
  const float r = rightEdge(w);
  const float size = w.random().range(r / 10, r / 5);
  Object& own = self();
  own.transform.scale = {size, size, size};
  colour_ = game_->legacy.digitalSlots[Slot{1}].colour.withAlpha(1);
  if (own.sprite) own.sprite->colour = colour_;
  alpha_ = kStartAlpha;
  own.transform.euler = {0, 0, 45};
}

void digitaleffect::update() {
  if (!breakobj_) {
    alpha_ -= kFadePerFrame;
    if (self().sprite) self().sprite->colour = colour_.withAlpha(alpha_);
  }
  if (alpha_ < 0 && !breakobj_) {
    world().destroy(selfId());
    breakobj_ = true;
  }
}

void digitalparticle::start() {
  if (self().particles) self().particles->settings.startColor = kBlack;
}

void digitalclash::start() { scright_ = rightEdge(world()); }

int digitalclash::clock() const {
  // The round's steady clock: a burst never straddles a midnight.
  return static_cast<int>(world().time().milliseconds());
}

void digitalclash::balleight() {
  starttime_ = clock();
  pos_.z = 1;
  updateok_ = true;
}

glm::vec2 digitalclash::offset(int n, float s) {
  // The centre, then each diamond from straight below, counter-clockwise, in steps of s/2.
  static constexpr std::array<glm::vec2, kPoints> kUnits{{
      {0, 0},  {0, -2}, {1, -1}, {2, 0},  {1, 1},   {0, 2},   {-1, 1},  {-2, 0}, {-1, -1},
      {0, -4}, {1, -3}, {2, -2}, {3, -1}, {4, 0},   {3, 1},   {2, 2},   {1, 3},  {0, 4},
      {-1, 3}, {-2, 2}, {-3, 1}, {-4, 0}, {-3, -1}, {-2, -2}, {-1, -3},
  }};
  return kUnits[static_cast<std::size_t>(n - 1)] * (s / 2);
}

void digitalclash::update() {
  if (!updateok_ || clock() - starttime_ > kWindowMs || clashno1_ == nullptr) return;
  World& w = world();
  const int pos2ran = w.random().rangeInclusive(1, kPoints);
  const glm::vec2 d = offset(pos2ran, scright_ * 0.25F);
  w.instantiate(*clashno1_, {pos_.x + d.x, pos_.y + d.y, 1});
}

void circletate::update() {
  Object& own = self();
  own.transform.position.y += kRise;
  if (own.sprite) own.sprite->colour = {1, 1, 0, 0};
}

void circletate::onTriggerStay(Object& /*other*/) {
  if (self().sprite) self().sprite->colour = {1, 0, 0, 0};
}

void rotatedigi::start() {
  Random& random = world().random();
  rates_.x = random.range(1, 6);
  rates_.y = random.range(1, 6);
  rates_.z = random.range(1, 6);
}

void rotatedigi::update() {
  // This frame's turn goes on top of the present one, about the object's own axes.
  glm::vec3& euler = self().transform.euler;
  euler = eulerOf(turnOf(euler) * turnOf(rates_));
}

}  // namespace crosstap
