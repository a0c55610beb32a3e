#pragma once

// A plain cube that the mesh and renderer tests draw beside the game's own meshes: a unit across,
// centred on the origin and wound outwards, with one normal a face.

#include <cstdint>

#include <glm/geometric.hpp>

#include "engine/mesh.h"

namespace crosstap::testing {

/// A cube of side 1 with flat faces: one square of two triangles a face.
inline Mesh cube() {
  Mesh mesh;
  for (int axis = 0; axis < 3; ++axis) {
    for (const float side : {-1.0F, 1.0F}) {
      glm::vec3 n{0};
      n[axis] = side;
      glm::vec3 u{0};
      u[(axis + 1) % 3] = 1;
      const glm::vec3 v = glm::cross(n, u);  // u x v = n: the square winds outwards
      const glm::vec3 c = n * 0.5F;
      const std::uint32_t a = mesh.add(c - u * 0.5F - v * 0.5F, n);
      mesh.add(c + u * 0.5F - v * 0.5F, n);
      mesh.add(c + u * 0.5F + v * 0.5F, n);
      mesh.add(c - u * 0.5F + v * 0.5F, n);
      mesh.triangle(a, a + 1, a + 2);
      mesh.triangle(a, a + 2, a + 3);
    }
  }
  return mesh;
}

}  // namespace crosstap::testing
