// Meshes as built and drawn: closed and wound outwards, faceted and painted, lit by the game's
// property names, hit by pointer rays, sorted into the drawing list and shattered.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/meshes.h"
#include "engine/world.h"
#include "support/bare_world.h"
#include "support/test_meshes.h"

namespace crosstap {
namespace {

using testing::kFrame;

struct Engine : testing::BareWorld {
  Engine() : BareWorld(7) {}

  // The walk gives const objects, so each match is fetched again by id to get a pointer the tests
  // can change through.
  std::vector<Object*> named(const std::string& name) const {
    std::vector<Object*> found;
    world.forEach([&](const Object& o) {
      if (o.name == name) found.push_back(world.get(o.id()));
    });
    return found;
  }
  // The screen pixel over a world point.
  glm::vec2 pixel(float x, float y) const { return world.camera().worldToScreen({x, y}); }
};

// A mesh is closed and wound outwards when, with coinciding corners joined, every edge is
// crossed once each way, and the volume it encloses comes out positive.
void expectClosedAndOutward(const Mesh& mesh) {
  // A failed assertion here leaves only this helper; the test calling it goes on to its next mesh.
  ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
  ASSERT_TRUE(mesh.colours.empty() || mesh.colours.size() == mesh.positions.size());
  ASSERT_EQ(mesh.indices.size() % 3, 0U);
  ASSERT_GT(mesh.triangleCount(), 0U);
  // Faceted meshes repeat a corner once per facet, so indices alone would make each facet look
  // open. Corners are joined by position instead, rounded to a ten-thousandth of a unit.
  std::map<std::tuple<long, long, long>, int> corners;
  auto corner = [&](std::uint32_t index) {
    const glm::vec3 p = mesh.positions.at(index) * 1e4F;
    const auto key = std::make_tuple(std::lround(p.x), std::lround(p.y), std::lround(p.z));
    // A new position gets the next free number, which is the map's size before it goes in; a known
    // one keeps its number. The first corner is 0 and the next different one is 1.
    return corners.try_emplace(key, static_cast<int>(corners.size())).first->second;
  };
  // Counts directed edges: going from corner 3 to 5 is a different entry from going from 5 to 3.
  std::map<std::pair<int, int>, int> edges;
  float volume = 0;
  int disagreeing = 0;
  for (std::size_t t = 0; t < mesh.triangleCount(); ++t) {
    const std::uint32_t i[3] = {mesh.indices[t * 3], mesh.indices[t * 3 + 1],
                                mesh.indices[t * 3 + 2]};
    const glm::vec3 a = mesh.positions.at(i[0]);
    const glm::vec3 b = mesh.positions.at(i[1]);
    const glm::vec3 c = mesh.positions.at(i[2]);
    // The signed volume of the tetrahedron between the origin and this triangle. Over a closed
    // mesh the parts outside cancel, leaving the enclosed volume, negative if the winding faces
    // inwards.
    volume += glm::dot(a, glm::cross(b, c)) / 6;
    // Not made unit length, because only the sign of the dot product below matters. A triangle
    // with no area gives zero and is counted as disagreeing.
    const glm::vec3 face = glm::cross(b - a, c - a);
    for (std::uint32_t v : i) {
      EXPECT_NEAR(glm::length(mesh.normals[v]), 1, 1e-3);
      if (glm::dot(face, mesh.normals[v]) <= 0) ++disagreeing;
    }
    const int k[3] = {corner(i[0]), corner(i[1]), corner(i[2])};
    // The remainder closes the loop, so the third edge runs from corner 2 back to corner 0.
    for (int e = 0; e < 3; ++e) ++edges[{k[e], k[(e + 1) % 3]}];
  }
  int unmatched = 0;
  for (const auto& [edge, count] : edges) {
    // Neighbouring triangles wound alike run along their shared edge in opposite directions. An
    // edge without its reverse is a hole, and one counted twice means a flipped or extra triangle.
    if (count != 1 || edges.count({edge.second, edge.first}) == 0) ++unmatched;
  }
  EXPECT_EQ(unmatched, 0) << "edges that are open or crossed twice the same way";
  EXPECT_EQ(disagreeing, 0) << "vertex normals against their triangle's winding";
  EXPECT_GT(volume, 0.05F);
  const glm::vec3 size = mesh.highest() - mesh.lowest();
  EXPECT_LE(std::max({size.x, size.y, size.z}), 1.1F) << "about a unit across";
  EXPECT_GE(std::max({size.x, size.y, size.z}), 0.9F);
}

TEST(MeshTest, BuildersMakeClosedMeshesThatFaceOutwards) {
  // The order matters: the volume check below picks the sphere out as entry 1.
  const std::vector<std::pair<std::string, Mesh>> cases{
      {"cube", testing::cube()},
      {"sphere", meshes::sphere()},
      {"faceted ball", meshes::facetedBall(1)},
      {"glass ball", meshes::facetedBall(2)},
      {"rounded box", meshes::roundedBox({0.5F, 0.3F, 0.2F}, 0.1F)},
      {"padlock", meshes::padlock()},
      {"gift box", meshes::giftBox(rgb(0xE8344E), rgb(0xFFD54A))},
  };
  for (const auto& [name, mesh] : cases) {
    SCOPED_TRACE(name);
    expectClosedAndOutward(mesh);
  }
  // The sphere's volume comes close to that of the true ball: its points lie on it.
  const Mesh& ball = cases[1].second;
  float volume = 0;
  for (std::size_t t = 0; t < ball.triangleCount(); ++t) {
    volume += glm::dot(ball.positions[ball.indices[t * 3]],
                       glm::cross(ball.positions[ball.indices[t * 3 + 1]],
                                  ball.positions[ball.indices[t * 3 + 2]])) /
              6;
  }
  // The true volume for radius 0.5, about 0.524. Flat triangles between points on the ball cut a
  // little off, which the tolerance allows for.
  EXPECT_NEAR(volume, 4.0F / 3.0F * 3.14159265F * 0.125F, 0.01F);
}

TEST(MeshTest, FacetedBallIsFlatAndPaintedMeshesKeepTheirPaint) {
  // Every facet has its own corners, all with the facet's normal.
  const Mesh gem = meshes::facetedBall(1);
  // The count an icosahedron's 20 faces give when each is split into four.
  EXPECT_EQ(gem.triangleCount(), 80U);
  for (std::size_t t = 0; t < gem.triangleCount(); ++t) {
    // Exact equality is meant: the three corners should hold the same normal, not three smoothed
    // ones that nearly agree.
    EXPECT_EQ(gem.normals[gem.indices[t * 3]], gem.normals[gem.indices[t * 3 + 1]]);
    EXPECT_EQ(gem.normals[gem.indices[t * 3]], gem.normals[gem.indices[t * 3 + 2]]);
  }

  const Colour paper = rgb(0xE8344E);
  const Colour ribbon = rgb(0xFFD54A);
  const Mesh gift = meshes::giftBox(paper, ribbon);
  int papered = 0;
  int ribboned = 0;
  for (const Colour& c : gift.colours) {
    papered += c == paper ? 1 : 0;
    ribboned += c == ribbon ? 1 : 0;
  }
  EXPECT_GT(papered, 0);
  EXPECT_GT(ribboned, 0);
  // With both counts above zero, this sum shows that each corner has one of the two paints. A
  // blended colour would match neither and leave the sum short.
  EXPECT_EQ(papered + ribboned, static_cast<int>(gift.colours.size()));
}

TEST(MeshTest, MaterialColoursGoByTheGamesPropertyNames) {
  Material m;
  // Pairs each name with the field it should reach. The field is then read directly as well as
  // through `get`, so a `set` and `get` that agreed on the wrong field would still be caught.
  const struct {
    const char* name;
    Colour Material::*field;
    Colour value;
  } properties[] = {{"_Color", &Material::colour, rgb(0x3D8BFF, 0.4F)},
                    {"_EmissionColor", &Material::emission, rgb(0x1040A0)},
                    {"_TintColor", &Material::tint, rgb(0xFF8000, 0.5F)}};
  for (const auto& p : properties) {
    SCOPED_TRACE(p.name);
    EXPECT_TRUE(Material::has(p.name));
    EXPECT_TRUE(m.set(p.name, p.value));
    EXPECT_EQ(m.*p.field, p.value);
    EXPECT_EQ(m.get(p.name), p.value);
  }
  // A whole copy, so a write to some other field by the unknown name would show too.
  const Material before = m;
  EXPECT_FALSE(Material::has("_Colour"));
  EXPECT_FALSE(m.set("_Colour", kBlack));
  EXPECT_EQ(m, before) << "an unknown name changes nothing";
  EXPECT_EQ(m.get("_MainTex"), kClear);
}

// Gives no sprite or mesh, so what the ray finds depends on the collider alone.
ObjectDef target(const std::string& name, glm::vec3 at, Collider3D collider) {
  ObjectDef def;
  def.name = name;
  def.transform.position = at;
  def.collider3D = collider;
  return def;
}

TEST(MeshTest, PointerRayHitsTheNearestActiveColliderWhereItIsNow) {
  Engine e;
  const Collider3D ball{};  // radius 0.5
  // The farther one is made first, so creation order cannot pass for depth.
  Object& far = e.world.spawn(target("far", {0, 0, 2}, ball));
  Object& near = e.world.spawn(target("near", {0.3F, 0, 0.5F}, ball));
  // At x = 0.1 both balls are under the pointer: far covers -0.5 to 0.5 and near covers -0.2 to
  // 0.8. The smaller z is nearer to the ray's start.
  EXPECT_EQ(e.world.raycast(e.pixel(0.1F, 0)), &near);
  const std::optional<RayHit> hit = e.world.raycast(e.world.pointerRay(e.pixel(0.3F, 0)));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &near);
  // The ray passes through the near ball's centre line, so it first meets the surface at z = 0.5 -
  // 0.5 = 0.
  EXPECT_NEAR(hit->distance, 100.0F, 1e-3) << "from z = -100 to the near ball's front at 0";
  EXPECT_NEAR(hit->point.z, 0, 1e-3);

  EXPECT_EQ(e.world.raycast(e.pixel(-0.4F, 0)), &far) << "only the far ball reaches there";
  EXPECT_EQ(e.world.raycast(e.pixel(0, 0.7F)), nullptr);
  // No frame runs between these changes and the rays, so the answers must come from the objects as
  // they stand, not from something gathered at the last frame.
  near.active = false;
  EXPECT_EQ(e.world.raycast(e.pixel(0.1F, 0)), &far);
  far.transform.position = {3, 3, 0};  // moved without a frame in between
  EXPECT_EQ(e.world.raycast(e.pixel(0.1F, 0)), nullptr);
  EXPECT_EQ(e.world.raycast(e.pixel(3, 3.3F)), &far);
}

TEST(MeshTest, CollidersAreScaledAndTurnedWithTheirObject) {
  Engine e;
  // A sphere stretched twice as wide; a flat box turned a quarter about z, so it stands tall.
  Object& egg = e.world.spawn(target("egg", {-2, 0, 0}, {}));
  egg.transform.scale = {2, 1, 1};
  Collider3D plank{.kind = Collider3D::Kind::Box, .halfSize = {1, 0.2F, 0.5F}};
  Object& post = e.world.spawn(target("post", {2, 0, 0}, plank));
  post.transform.euler = {0, 0, 90};
  // The egg is 1 wide and 0.5 high from its centre. The point (-2.9, 0.4) lies in its bounding box
  // but outside the curve, as 0.9² + 0.8² = 1.45 is over 1. The turned post is 0.2 wide and 1 tall
  // from its centre, so (2.9, 0) misses, though the unturned plank would be hit there.
  const struct {
    glm::vec2 at;
    Object* expected;
  } cases[] = {
      {{-2.9F, 0}, &egg}, {{-2, 0.45F}, &egg}, {{-2, 0.6F}, nullptr}, {{-2.9F, 0.4F}, nullptr},
      {{2, 0.9F}, &post}, {{2.15F, 0}, &post}, {{2.3F, 0}, nullptr},  {{2.9F, 0}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.at.x << ", " << c.at.y);
    EXPECT_EQ(e.world.raycast(e.pixel(c.at.x, c.at.y)), c.expected);
  }
  // A zero scale cannot be inverted, so taking the ray into the collider's own space has no answer
  // here. The result must be a plain miss.
  egg.transform.scale = {0, 0, 0};
  EXPECT_EQ(e.world.raycast(e.pixel(-2, 0)), nullptr) << "a collider squashed to nothing";
}

TEST(MeshTest, MeshesJoinTheDrawListSortedLikeShapes) {
  Engine e;
  auto cube = std::make_shared<const Mesh>(testing::cube());
  // The mesh is shared by the spawned objects, while each look has its own material, so
  // translucency can differ between them.
  auto spawn = [&](const std::string& name, float z, bool translucent) {
    ObjectDef def;
    def.name = name;
    def.transform.position = {1, 2, z};
    def.transform.scale = {2, 2, 2};
    def.mesh = MeshLook{cube, {}};
    def.mesh->material.translucent = translucent;
    return e.world.spawn(def).id();
  };
  // Made in the reverse of the order expected below, so a list left in creation order would fail.
  // The hidden one would bring the count to four if inactive objects were drawn.
  spawn("glass", 0, true);
  spawn("solid", 0, false);
  spawn("back", 5, false);
  e.world.setActive(spawn("hidden", -5, false), false);
  const DrawList list = e.world.drawList();
  ASSERT_EQ(list.meshes.size(), 3U);
  EXPECT_EQ(list.meshes[0].depth, 5);
  EXPECT_FALSE(list.meshes[1].material.translucent) << "opaque before translucent";
  EXPECT_TRUE(list.meshes[2].material.translucent);
  // The cube's corner at 0.5 is doubled to 1, then moved by (1, 2, 5), giving (2, 3, 6).
  const glm::vec4 corner = list.meshes[0].model * glm::vec4(0.5F, 0.5F, 0.5F, 1);
  EXPECT_NEAR(glm::distance(glm::vec3(corner), glm::vec3(2, 3, 6)), 0, 1e-5);

  // Shapes and meshes are compared by the same rule. Greater depth is drawn first; at equal depth
  // a shape of higher order comes after the mesh, and one of default order comes before it.
  DrawShape behind;
  behind.depth = 1;
  DrawShape level;
  level.depth = 0;
  DrawShape inFront = level;
  inFront.look.order = 1;
  EXPECT_TRUE(drawnBefore(behind, list.meshes[1]));
  EXPECT_TRUE(drawnBefore(level, list.meshes[1]));
  EXPECT_FALSE(drawnBefore(inFront, list.meshes[1]));
  EXPECT_FALSE(drawnBefore(behind, list.meshes[0]));
}

TEST(MeshTest, ShatteredMeshFliesApartInPiecesOfItsMaterialAndGoes) {
  Engine e;
  // A reference into the world, so the new count must be set before `explode` to have effect.
  FractureSettings& settings = e.world.fracture().settings;
  settings.fragments = 12;
  const Mesh whole = meshes::facetedBall(2);
  ObjectDef def;
  def.name = "Ball";
  def.transform = {{1, -1, 2}, {1.5F, 1.5F, 1.5F}, {10, 20, 30}};
  // The 3 is the drawing order, which the pieces must take over along with the material.
  def.mesh = MeshLook{std::make_shared<const Mesh>(whole), {}, 3};
  def.mesh->material.set("_Color", rgb(0x3D8BFF, 0.6F));
  def.mesh->material.set("_EmissionColor", rgb(0x1040A0));
  def.mesh->material.translucent = true;
  Object& ball = e.world.spawn(def);

  e.world.fracture().explode(e.world, ball.id());
  EXPECT_FALSE(ball.active);
  EXPECT_EQ(e.world.get(ball.id()), &ball) << "switched off, not removed";
  const std::vector<Object*> pieces = e.named("Ball piece");
  ASSERT_EQ(pieces.size(), 12U);
  std::size_t triangles = 0;
  // The bounds start inside out, so the first corner replaces both.
  glm::vec3 low{1e9F};
  glm::vec3 high{-1e9F};
  std::vector<float> startDistance;
  const glm::mat4 model =
      modelMatrix(def.transform.position, def.transform.scale, def.transform.euler);
  for (Object* piece : pieces) {
    ASSERT_TRUE(piece->mesh && piece->mesh->mesh);
    EXPECT_EQ(piece->mesh->material, def.mesh->material);
    EXPECT_EQ(piece->mesh->order, 3);
    triangles += piece->mesh->mesh->triangleCount();
    const Transform& t = piece->transform;
    // Each piece has its own mesh and transform, so its corners are taken to world space before
    // being compared. The check holds wherever a piece has its own origin.
    const glm::mat4 placed = modelMatrix(t.position, t.scale, t.euler);
    for (const glm::vec3& p : piece->mesh->mesh->positions) {
      const glm::vec3 world{placed * glm::vec4(p, 1)};
      low = glm::min(low, world);
      high = glm::max(high, world);
    }
    startDistance.push_back(glm::distance(t.position, def.transform.position));
  }
  EXPECT_EQ(triangles, whole.triangleCount()) << "every triangle in one piece";
  // Together, where they start, the pieces fill the ball's place.
  glm::vec3 wholeLow{1e9F};
  glm::vec3 wholeHigh{-1e9F};
  for (const glm::vec3& p : whole.positions) {
    // The corners are transformed before the bounds are taken. For a turned mesh, transforming the
    // bounds instead would give a different box.
    wholeLow = glm::min(wholeLow, glm::vec3(model * glm::vec4(p, 1)));
    wholeHigh = glm::max(wholeHigh, glm::vec3(model * glm::vec4(p, 1)));
  }
  EXPECT_LT(glm::distance(low, wholeLow) + glm::distance(high, wholeHigh), 1e-3F);

  e.run(20);
  glm::vec3 drift{0, 0, 0};
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const Object& piece = *pieces[i];
    // Compared with the piece's own start, since pieces begin at different distances from the
    // centre.
    EXPECT_GT(glm::distance(piece.transform.position, def.transform.position),
              startDistance[i] + 0.5F);
    EXPECT_NE(piece.transform.euler, def.transform.euler) << "tumbling";
    EXPECT_LT(piece.mesh->material.colour.a, 0.6F) << "fading";
    drift += piece.transform.position - def.transform.position;
  }
  EXPECT_LT(glm::length(drift / 12.0F), 0.5F) << "out all round, not off to one side";
  EXPECT_EQ(e.world.drawList().meshes.size(), 12U) << "the pieces are drawn, the ball is not";

  // With the 20 frames already run this goes past the lifetime. The pointers in `pieces` must not
  // be used after it, as those objects are gone; the ball itself remains, switched off.
  e.run(static_cast<int>(std::ceil(settings.lifetime / kFrame)));
  EXPECT_TRUE(e.named("Ball piece").empty());
  EXPECT_EQ(e.world.get(ball.id()), &ball);
}

}  // namespace
}  // namespace crosstap
