// Shattering: a sprite cut into wedges, or a mesh into clusters of its triangles, that fly
// apart, tumble, fade and go.

#include "engine/fracture.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/world.h"

namespace crosstap {

namespace {

// Cuts the mesh into clusters of triangles, each the triangles nearest to one of a few seeds
// picked from the triangles' own centres, so that every cluster has at least one triangle.
// Flat-shaded or painted corners stay as they are, since every piece copies its corners.
void shatterMesh(World& world, const Object& source, const FractureSettings& settings) {
  const Mesh& whole = *source.mesh->mesh;
  const std::size_t triangles = whole.triangleCount();
  if (triangles == 0) return;
  Random& random = world.random();
  auto centreOf = [&](std::size_t t) {
    return (whole.positions[whole.indices[t * 3]] + whole.positions[whole.indices[t * 3 + 1]] +
            whole.positions[whole.indices[t * 3 + 2]]) /
           3.0F;
  };
  const auto count = std::min<std::size_t>(std::max(2, settings.fragments), triangles);
  // The first seed is a random triangle's centre, each next the centre farthest from the seeds
  // so far, so that the pieces come out of much the same size.
  std::vector<glm::vec3> seeds{centreOf(
      static_cast<std::size_t>(random.rangeInclusive(0, static_cast<int>(triangles) - 1)))};
  std::vector<float> gap(triangles);
  for (std::size_t t = 0; t < triangles; ++t) gap[t] = glm::distance(centreOf(t), seeds[0]);
  while (seeds.size() < count) {
    const auto farthest =
        static_cast<std::size_t>(std::max_element(gap.begin(), gap.end()) - gap.begin());
    seeds.push_back(centreOf(farthest));
    for (std::size_t t = 0; t < triangles; ++t) {
      gap[t] = std::min(gap[t], glm::distance(centreOf(t), seeds.back()));
    }
  }
  std::vector<Mesh> pieces(count);
  for (std::size_t t = 0; t < triangles; ++t) {
    const glm::vec3 centre = centreOf(t);
    std::size_t nearest = 0;
    for (std::size_t s = 1; s < count; ++s) {
      if (glm::distance(centre, seeds[s]) < glm::distance(centre, seeds[nearest])) nearest = s;
    }
    Mesh& piece = pieces[nearest];
    for (int corner = 0; corner < 3; ++corner) {
      const std::uint32_t v = whole.indices[t * 3 + corner];
      piece.positions.push_back(whole.positions[v]);
      piece.normals.push_back(whole.normals[v]);
      if (!whole.colours.empty()) piece.colours.push_back(whole.colours[v]);
      piece.indices.push_back(static_cast<std::uint32_t>(piece.positions.size() - 1));
    }
  }

  const Transform& t = source.transform;
  const glm::mat4 model = modelMatrix(t.position, t.scale, t.euler);
  const float alpha = source.mesh->material.colour.a;
  for (Mesh& piece : pieces) {
    if (piece.positions.empty()) continue;  // a seed that shares its place with another
    // Each piece turns about its own middle, and starts where it was in the whole.
    glm::vec3 middle{0, 0, 0};
    for (const glm::vec3& p : piece.positions) middle += p;
    middle /= static_cast<float>(piece.positions.size());
    for (glm::vec3& p : piece.positions) p -= middle;
    const glm::vec3 place{model * glm::vec4(middle, 1)};
    glm::vec3 out = place - t.position;
    if (glm::length(out) < 1e-5F) {
      out = {random.range(-1.0F, 1.0F), random.range(-1.0F, 1.0F), random.range(-1.0F, 1.0F)};
      if (glm::length(out) < 1e-5F) out = {0, 1, 0};
    }
    const glm::vec3 velocity = glm::normalize(out) * settings.force * random.range(0.7F, 1.3F);
    const glm::vec3 tumble{random.range(-180.0F, 180.0F), random.range(-180.0F, 180.0F),
                           random.range(-180.0F, 180.0F)};
    ObjectDef def;
    def.name = source.name + " piece";
    def.transform = t;
    def.transform.position = place;
    def.mesh = MeshLook{std::make_shared<const Mesh>(std::move(piece)), source.mesh->material,
                        source.mesh->order};
    Object& spawned = world.spawn(std::move(def));
    world.add<FracturePiece>(spawned, velocity, tumble, settings.lifetime, alpha);
  }
}

}  // namespace

bool Fracture::breaks(const Object& object) {
  return object.sprite || (object.mesh && object.mesh->mesh);
}

void Fracture::explode(World& world, ObjectId target) const {
  Object* source = world.get(target);
  if (source == nullptr || !breaks(*source)) return;
  const bool hasMesh = source->mesh && source->mesh->mesh;
  if (hasMesh) shatterMesh(world, *source, settings);
  source = world.get(target);
  if (!source->sprite) {
    source->active = false;
    return;
  }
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
  piece.transform.euler += tumble_ * dt;
  const auto left = static_cast<float>(std::clamp(1.0 - age_ / lifetime_, 0.0, 1.0));
  if (piece.sprite) piece.sprite->colour.a = alpha_ * left;
  if (piece.mesh) piece.mesh->material.colour.a = alpha_ * left;
  if (age_ >= lifetime_) w.destroy(selfId());
}

}  // namespace crosstap
