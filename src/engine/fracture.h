#pragma once

// The shatter effect that breaks an object into flying pieces, and how it breaks.

#include <glm/vec3.hpp>

#include "engine/behaviour.h"
#include "engine/handle.h"

namespace crosstap {

class World;

/// How a shatter breaks an object.
struct FractureSettings {
  int fragments = 16;         // about this many pieces
  float radius = 1.5F;        // world units the pieces spread over as they fly
  float force = 6;            // world units a second at the start
  double lifetime = 1.1;      // s until a piece has faded away
  float minimumAlpha = 0.7F;  // a faint object still breaks into pieces that are seen
};

/// The shared fracturing instance: cuts an object's shape into wedges that keep its look, fly
/// apart from its centre, tumble, fade and are removed. A mesh is cut into clusters of its
/// triangles, each round one of `fragments` seeds, that keep its material and tumble in 3D. The
/// object itself is switched off.
class Fracture {
 public:
  FractureSettings settings;

  /// Whether the object has a look to break: a sprite or a mesh.
  [[nodiscard]] static bool breaks(const Object& object);
  /// Shatters the object; an empty or missing object is no request at all.
  void explode(World& world, ObjectId target) const;
};

/// A piece of a shattered object: flies, slows, tumbles and fades, then removes itself.
class FracturePiece final : public Behaviour {
 public:
  FracturePiece(glm::vec3 velocity, float spin, double lifetime, float alpha)
      : velocity_(velocity), spin_(spin), lifetime_(lifetime), alpha_(alpha) {}
  /// A piece of a mesh, turning about all three axes by `tumble` degrees a second.
  FracturePiece(glm::vec3 velocity, glm::vec3 tumble, double lifetime, float alpha)
      : velocity_(velocity), spin_(0), tumble_(tumble), lifetime_(lifetime), alpha_(alpha) {}
  void update() override;

 private:
  glm::vec3 velocity_;
  float spin_;
  glm::vec3 tumble_{0, 0, 0};
  double lifetime_;
  float alpha_;
  double age_ = 0;
};

}  // namespace crosstap
