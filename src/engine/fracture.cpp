#include "engine/fracture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/world.h"

namespace crosstap {

void Fracture::explode(World& world, ObjectId target) const {
  Object* source = world.get(target);
  if (source == nullptr || !source->sprite) return;
  const int pieces = std::max(2, settings.fragments);
  const float share = source->sprite->fill / static_cast<float>(pieces);
  const float alpha = std::max(source->sprite->colour.a, settings.minimumAlpha);
  Random& random = world.random();
  const glm::vec3 centre = source->transform.position;
  const float startAngle = source->transform.euler.z;
  for (int i = 0; i < pieces; ++i) {
    ObjectDef piece;
    piece.name = source->name + " piece";
    piece.transform = source->transform;
    piece.sprite = source->sprite;
    piece.sprite->fill = share;
    piece.sprite->phase += share * static_cast<float>(i);  // each wedge keeps its own hues
    piece.sprite->colour.a = alpha;
    // Each wedge starts where it was in the whole, turned to its place around the centre.
    const float turn = -360.0F * share * static_cast<float>(i);
    piece.transform.euler.z = startAngle + turn;
    // It flies out along the middle of its wedge, a little faster or slower than the rest.
    const float middle =
        (90.0F + piece.transform.euler.z - 180.0F * share) * std::numbers::pi_v<float> / 180.0F;
    const float speed = settings.force * random.range(0.7F, 1.3F);
    const glm::vec3 velocity{std::cos(middle) * speed, std::sin(middle) * speed, 0};
    const float spin = random.range(-180.0F, 180.0F);
    piece.transform.position =
        centre + glm::vec3{std::cos(middle), std::sin(middle), 0} * settings.radius * 0.1F;
    Object& spawned = world.spawn(std::move(piece));
    world.add<FracturePiece>(spawned, velocity, spin, settings.lifetime, alpha);
  }
  source->active = false;
}

void FracturePiece::update() {
  World& w = world();
  Object& piece = self();
  const float dt = w.time().deltaTime;
  age_ += dt;
  piece.transform.position += velocity_ * dt;
  velocity_ *= std::pow(0.35F, dt);  // air slows the pieces
  piece.transform.euler.z += spin_ * dt;
  const auto left = static_cast<float>(std::clamp(1.0 - age_ / lifetime_, 0.0, 1.0));
  if (piece.sprite) piece.sprite->colour.a = alpha_ * left;
  if (age_ >= lifetime_) w.destroy(selfId());
}

}  // namespace crosstap
