// Building meshes: vertices, triangles, appending painted meshes and the bounding box.

#include "engine/mesh.h"

#include <algorithm>
#include <limits>

#include <glm/ext/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

namespace crosstap {

// Equal vertices are not merged, so corners with different normals can share a place.
std::uint32_t Mesh::add(glm::vec3 position, glm::vec3 normal) {
  positions.push_back(position);
  normals.push_back(normal);
  // Once any vertex is painted, colours must stay one per position; an unpainted mesh keeps the
  // list empty.
  if (!colours.empty()) colours.push_back(kWhite);
  return static_cast<std::uint32_t>(positions.size() - 1);
}

void Mesh::triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  indices.insert(indices.end(), {a, b, c});
}

void Mesh::append(const Mesh& other, Colour paint) {
  // Taken before the positions grow: with 4 vertices already here, the other mesh's index 2
  // becomes 6.
  const auto base = static_cast<std::uint32_t>(positions.size());
  const bool painted = !colours.empty() || !other.colours.empty() || paint != kWhite;
  // Vertices already here get white, which leaves their look unchanged when multiplied. This must
  // run before the insert below, while the size still counts only the old ones.
  if (painted && colours.empty()) colours.assign(positions.size(), kWhite);
  positions.insert(positions.end(), other.positions.begin(), other.positions.end());
  normals.insert(normals.end(), other.normals.begin(), other.normals.end());
  if (painted) {
    for (std::size_t i = 0; i < other.positions.size(); ++i) {
      const Colour own = other.colours.empty() ? kWhite : other.colours[i];
      colours.push_back({own.r * paint.r, own.g * paint.g, own.b * paint.b, own.a * paint.a});
    }
  }
  for (std::uint32_t index : other.indices) indices.push_back(base + index);
}

glm::vec3 Mesh::lowest() const {
  if (positions.empty()) return {0, 0, 0};
  glm::vec3 low(std::numeric_limits<float>::max());
  for (const glm::vec3& p : positions) low = glm::min(low, p);
  return low;
}

glm::vec3 Mesh::highest() const {
  if (positions.empty()) return {0, 0, 0};
  // lowest() rather than min(), which is the smallest positive float and would win over a mesh
  // whose coordinates are all negative.
  glm::vec3 high(std::numeric_limits<float>::lowest());
  for (const glm::vec3& p : positions) high = glm::max(high, p);
  return high;
}

namespace {

// The colour a property names, for a material const or not.
template <typename M>
auto* property(M& m, std::string_view name) {
  if (name == "_Color") return &m.colour;
  if (name == "_EmissionColor") return &m.emission;
  if (name == "_TintColor") return &m.tint;
  // The cast gives this return the same pointer type as the others, which the deduced return type
  // needs.
  return static_cast<decltype(&m.colour)>(nullptr);
}

}  // namespace

bool Material::set(std::string_view name, Colour value) {
  Colour* slot = property(*this, name);
  if (slot == nullptr) return false;
  *slot = value;
  return true;
}

// A stored kClear looks the same as an unknown name here; has() tells them apart.
Colour Material::get(std::string_view name) const {
  const Colour* slot = property(*this, name);
  return slot == nullptr ? kClear : *slot;
}

bool Material::has(std::string_view name) {
  const Material probe;
  return property(probe, name) != nullptr;
}

glm::mat4 modelMatrix(glm::vec3 position, glm::vec3 scale, glm::vec3 euler) {
  // Each call multiplies on the right, so the last one acts on a vertex first. With scale (2, 1,
  // 1) and euler.z 90, the point (1, 0, 0) goes to (2, 0, 0), then (0, 2, 0), then moves by
  // position.
  glm::mat4 m = glm::translate(glm::mat4(1), position);
  m = glm::rotate(m, glm::radians(euler.y), {0, 1, 0});
  m = glm::rotate(m, glm::radians(euler.x), {1, 0, 0});
  m = glm::rotate(m, glm::radians(euler.z), {0, 0, 1});
  return glm::scale(m, scale);
}

}  // namespace crosstap
