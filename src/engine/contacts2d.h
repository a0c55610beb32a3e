#pragma once

// 2D triggers as the contact step sees them, and the tests of their overlap and of a point in
// them; the step itself is `World::runContacts`.

#include <glm/vec2.hpp>

#include "engine/handle.h"
#include "engine/object.h"

namespace crosstap {

/// A 2D trigger where its object is this frame, scaled with it.
struct Body2D {
  ObjectId id;
  Collider2D::Kind kind = Collider2D::Kind::Circle;
  glm::vec2 centre{0, 0};
  glm::vec2 extent{0, 0};  // radius in x for circles, half size for boxes
};

/// The object's collider where the object is now; a circle takes the larger of its scales.
[[nodiscard]] Body2D bodyOf(const Object& object);
/// Overlapping, not merely touching.
[[nodiscard]] bool overlaps(const Body2D& a, const Body2D& b);
/// Inside or on the edge.
[[nodiscard]] bool contains(const Body2D& body, glm::vec2 point);

}  // namespace crosstap
