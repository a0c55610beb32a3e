// Point and ray queries: the 2D collider under a world point, and the 3D collider a ray from
// the screen meets first.

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/world.h"

namespace crosstap {

namespace {

// The distance along a ray in the collider's own frame to where it enters the collider (0 when
// it starts inside), or nothing when it misses. Distances are kept by the change of frame, since
// the direction is carried over without being made unit length.
std::optional<float> entry(const Collider3D& collider, glm::vec3 origin, glm::vec3 direction) {
  const glm::vec3 o = origin - collider.centre;
  float near = 0;
  float far = 0;
  if (collider.kind == Collider3D::Kind::Sphere) {
    const float a = glm::dot(direction, direction);
    const float b = glm::dot(direction, o);
    const float c = glm::dot(o, o) - collider.radius * collider.radius;
    const float d = b * b - a * c;
    if (a <= 0 || d < 0) return std::nullopt;
    near = (-b - std::sqrt(d)) / a;
    far = (-b + std::sqrt(d)) / a;
  } else {
    near = -std::numeric_limits<float>::infinity();
    far = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
      const float half = std::abs(collider.halfSize[axis]);
      if (std::abs(direction[axis]) < 1e-12F) {
        if (std::abs(o[axis]) > half) return std::nullopt;
        continue;
      }
      float t0 = (-half - o[axis]) / direction[axis];
      float t1 = (half - o[axis]) / direction[axis];
      if (t0 > t1) std::swap(t0, t1);
      near = std::max(near, t0);
      far = std::min(far, t1);
    }
    if (near > far) return std::nullopt;
  }
  if (far < 0) return std::nullopt;
  return std::max(near, 0.0F);
}

}  // namespace

Object* World::colliderAt(glm::vec2 point) const {
  Object* best = nullptr;
  float bestDistance = 0;
  for (const Body2D& body : bodies_) {
    Object* object = get(body.id);
    if (object == nullptr || !contains(body, point)) continue;
    const glm::vec2 d = point - body.centre;
    const float distance = d.x * d.x + d.y * d.y;
    if (best == nullptr || distance < bestDistance) {
      best = object;
      bestDistance = distance;
    }
  }
  return best;
}

Ray World::pointerRay(glm::vec2 screenPixel) const {
  const glm::vec3 point = camera_.screenToWorld({screenPixel.x, screenPixel.y, -100});
  return {point, {0, 0, 1}};
}

Object* World::raycast(glm::vec2 screenPixel) const {
  const std::optional<RayHit> hit = raycast(pointerRay(screenPixel));
  return hit ? hit->object : nullptr;
}

std::optional<RayHit> World::raycast(const Ray& ray,
                                     const std::function<bool(const Object&)>& accept) const {
  std::optional<RayHit> best;
  for (ObjectId id : order_) {
    Object* object = get(id);
    if (object == nullptr || !object->collider3D || object->space != Space::World ||
        !activeInHierarchy(*object) || (accept && !accept(*object))) {
      continue;
    }
    const Transform& t = object->transform;
    const glm::mat4 model = modelMatrix(t.position, t.scale, t.euler);
    if (std::abs(glm::determinant(glm::mat3(model))) < 1e-12F) continue;  // squashed flat
    const glm::mat4 toLocal = glm::inverse(model);
    const glm::vec3 origin{toLocal * glm::vec4(ray.origin, 1)};
    const glm::vec3 direction = glm::mat3(toLocal) * ray.direction;
    const std::optional<float> distance = entry(*object->collider3D, origin, direction);
    if (distance && (!best || *distance < best->distance)) {
      best = RayHit{object, *distance, ray.origin + ray.direction * *distance};
    }
  }
  return best;
}

}  // namespace crosstap
