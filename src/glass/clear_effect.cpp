// The glass clear effect's pieces flying, glowing and fading, and their holder going.

#include "glass/clear_effect.h"

#include "engine/world.h"

namespace crosstap {

void glassparts::start() {
  Random& random = world().random();
  step_.x = random.range(-kMostStep, kMostStep);
  step_.y = random.range(-kMostStep, kMostStep);
  step_.z = random.range(-kMostStep, kMostStep);
  // Its own copy: a newer pair of the slot does not repaint a piece in flight.
  colour_ = game_->ballSlot(Theme::Glass, slot_).colour;
}

void glassparts::update() {
  Object& piece = self();
  alpha_ -= kFade;
  // Steps go by frames, so at a lower frame rate a piece lives longer and goes no farther.
  piece.transform.position += step_;
  if (!piece.mesh) throw MissingObject("no material on " + piece.name);
  piece.mesh->material.set("_Color", Colour{0, 0, 0, alpha_});
  piece.mesh->material.set("_EmissionColor", colour_.withAlpha(alpha_));
  if (alpha_ < kLast) world().destroy(selfId());
}

void glassparticle::start() {
  world().invoke(selfId(), kLifeSeconds, [this] { DelayMethod(); });
}

void glassparticle::DelayMethod() { world().destroy(selfId()); }

void glassrotate::update() {
  // The angle grows before it is shown, so the first frame is already turned.
  rotateAngle_ += world().time().deltaTime * kSpeed;
  self().transform.euler = {0, 0, rotateAngle_};
}

}  // namespace crosstap
