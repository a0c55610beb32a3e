// The 2D contact step: which 2D triggers overlap at this frame's positions, and the exit, stay
// and enter calls that follow from it.

#include "engine/contacts2d.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

#include "engine/world.h"

namespace crosstap {

Body2D bodyOf(const Object& object) {
  const Transform& t = object.transform;
  Body2D body{object.id(), object.collider->kind, {t.position.x, t.position.y}, {}};
  if (body.kind == Collider2D::Kind::Circle) {
    const float scale = std::max(std::abs(t.scale.x), std::abs(t.scale.y));
    body.extent = {object.collider->radius * scale, 0};
  } else {
    body.extent = object.collider->halfSize * glm::vec2{std::abs(t.scale.x), std::abs(t.scale.y)};
  }
  return body;
}

bool overlaps(const Body2D& a, const Body2D& b) {
  using Kind = Collider2D::Kind;
  if (a.kind == Kind::Circle && b.kind == Kind::Circle) {
    const glm::vec2 d = a.centre - b.centre;
    const float r = a.extent.x + b.extent.x;
    return d.x * d.x + d.y * d.y < r * r;
  }
  if (a.kind == Kind::Box && b.kind == Kind::Box) {
    return std::abs(a.centre.x - b.centre.x) < a.extent.x + b.extent.x &&
           std::abs(a.centre.y - b.centre.y) < a.extent.y + b.extent.y;
  }
  const Body2D& circle = a.kind == Kind::Circle ? a : b;
  const Body2D& box = a.kind == Kind::Circle ? b : a;
  const glm::vec2 nearest{
      std::clamp(circle.centre.x, box.centre.x - box.extent.x, box.centre.x + box.extent.x),
      std::clamp(circle.centre.y, box.centre.y - box.extent.y, box.centre.y + box.extent.y)};
  const glm::vec2 d = circle.centre - nearest;
  return d.x * d.x + d.y * d.y < circle.extent.x * circle.extent.x;
}

bool contains(const Body2D& body, glm::vec2 point) {
  if (body.kind == Collider2D::Kind::Circle) {
    const glm::vec2 d = point - body.centre;
    return d.x * d.x + d.y * d.y <= body.extent.x * body.extent.x;
  }
  return std::abs(point.x - body.centre.x) <= body.extent.x &&
         std::abs(point.y - body.centre.y) <= body.extent.y;
}

void World::runContacts() {
  bodies_.clear();
  for (ObjectId id : order_) {
    const Object* object = get(id);
    // A destroyed object takes no part, so its partners hear it leave while it is still there.
    if (object == nullptr || object->destroyed_ || !object->collider ||
        object->space != Space::World || !activeInHierarchy(*object)) {
      continue;
    }
    bodies_.push_back(bodyOf(*object));
  }

  std::unordered_set<ContactPair, ContactPairHash> now;
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    for (std::size_t j = i + 1; j < bodies_.size(); ++j) {
      if (overlaps(bodies_[i], bodies_[j])) now.insert({bodies_[i].id, bodies_[j].id});
    }
  }

  // Exits first: pairs that no longer touch, or whose partner has left the contact step.
  std::vector<ContactPair> ended;
  for (const ContactPair& c : contacts_) {
    if (!now.contains(c)) ended.push_back(c);
  }
  for (const ContactPair& c : ended) reportBoth(c, &Behaviour::onTriggerExit);
  for (const ContactPair& c : now) {
    reportBoth(c, contacts_.contains(c) ? &Behaviour::onTriggerStay : &Behaviour::onTriggerEnter);
  }
  contacts_ = std::move(now);
}

}  // namespace crosstap
