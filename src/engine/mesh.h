#pragma once

// Triangle meshes built in code, and the materials that light them.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/colour.h"

namespace crosstap {

/// A triangle mesh in the object's local units, built in code. Triangles wind counter-clockwise
/// seen from outside (right-handed), so the cross product of their edges points outwards.
/// Builders make meshes about a unit across, centred on the origin, so an object's scale is its
/// size in world units, as with sprites.
struct Mesh {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;  // one per position, unit length
  /// Empty, or one per position: paint that multiplies the material's colour (a ribbon on a box).
  std::vector<Colour> colours;
  std::vector<std::uint32_t> indices;  // three per triangle

  [[nodiscard]] std::size_t triangleCount() const { return indices.size() / 3; }
  /// Adds a vertex and returns its index.
  std::uint32_t add(glm::vec3 position, glm::vec3 normal);
  void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  /// Appends another mesh's triangles, painted with `paint` when either mesh is painted.
  void append(const Mesh& other, Colour paint = kWhite);
  /// The corners of the box around every position.
  [[nodiscard]] glm::vec3 lowest() const;
  [[nodiscard]] glm::vec3 highest() const;
};

/// How a mesh is lit. Colour properties go by the names the game gives them:
///   "_Color"         base colour; its alpha is the translucency of a translucent material
///   "_EmissionColor" light the surface gives off, added to the lit colour (its alpha scales it)
///   "_TintColor"     multiplies everything drawn, alpha included; a glow fades with it
struct Material {
  Colour colour = kWhite;
  Colour emission = kClear;
  Colour tint = kWhite;
  float specular = 0.5F;     // strength of the key light's highlight
  float shininess = 32;      // Blinn-Phong exponent: higher is a smaller, sharper highlight
  float rim = 0.25F;         // light at grazing angles, the fresnel edge that makes glass glassy
  bool translucent = false;  // blended by alpha, back faces first; otherwise opaque

  /// Sets a colour property; false, changing nothing, for a name the material does not have.
  bool set(std::string_view property, Colour value);
  /// A colour property, or kClear for a name the material does not have.
  [[nodiscard]] Colour get(std::string_view property) const;
  [[nodiscard]] static bool has(std::string_view property);

  friend bool operator==(const Material&, const Material&) = default;
};

/// A mesh placed on an object: drawn among the world's sprites by its object's depth.
struct MeshLook {
  std::shared_ptr<const Mesh> mesh;
  Material material;
  int order = 0;  // draw order within the same depth; higher is in front
};

/// Local to world: scaled, turned by the Euler angles in degrees (about z, then x, then y, so
/// that a turn about z alone is the sprites' counter-clockwise turn), then moved.
[[nodiscard]] glm::mat4 modelMatrix(glm::vec3 position, glm::vec3 scale, glm::vec3 euler);

}  // namespace crosstap
