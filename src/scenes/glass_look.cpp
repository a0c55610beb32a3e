// How the glass look is cut and lit: the faceted meshes, the gem, fever and pane templates, and
// the small behaviours that turn the shells, flash the glints and scatter the shards.

#include "scenes/glass_look.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/meshes.h"
#include "engine/world.h"
#include "fever/fever_pair.h"
#include "glass/ball_script.h"
#include "glass/clear_effect.h"
#include "shared/names.h"

namespace crosstap::glasslook {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

/// A flat triangle: its corners get its own face normal, so each facet catches the light alone.
void facet(Mesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
  const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
  mesh.triangle(mesh.add(a, n), mesh.add(b, n), mesh.add(c, n));
}

/// A small steady sequence for the meshes' jitter, so every pane is cut alike.
struct Jitter {
  std::uint32_t state = 0x9E3779B9U;
  float next() {  // -1 to 1
    state = state * 1664525U + 1013904223U;
    return static_cast<float>(state >> 8) / static_cast<float>(1U << 23) - 1;
  }
};

std::shared_ptr<const Mesh> shared(Mesh mesh) {
  return std::make_shared<const Mesh>(std::move(mesh));
}

/// Clear glass: mostly see-through, sharp highlights and a bright edge.
Material glassMaterial(Colour body, float specular = 1.1F, float shininess = 48, float rim = 0.7F) {
  Material m;
  m.colour = body;
  m.specular = specular;
  m.shininess = shininess;
  m.rim = rim;
  m.translucent = true;
  return m;
}

Template spritePart(std::string name, SpriteLook look, float size, glm::vec3 offset = {0, 0, 0}) {
  Template t;
  t.def.name = std::move(name);
  t.def.sprite = look;
  t.def.transform.position = offset;
  t.def.transform.scale = {size, size, 1};
  return t;
}

/// The overlap mark: an ice-white ring hugging the gem and a fainter one just outside it.
void addOverlapMark(Template& half, float width) {
  Template ring = spritePart("mark",
                             SpriteLook{.shape = Shape::Ring,
                                        .colour = kIce.withAlpha(0),
                                        .detail = 0.14F,
                                        .order = 6,
                                        .extent = 1.12F},
                             width, {0, 0, -0.05F});
  ring.behaviours.push_back(make<OverlapMark>(0.95F));
  half.children.push_back(std::move(ring));
  Template outer = spritePart("markglow",
                              SpriteLook{.shape = Shape::Ring,
                                         .colour = kIce.withAlpha(0),
                                         .detail = 0.05F,
                                         .order = 6,
                                         .extent = 1.4F},
                              width, {0, 0, -0.05F});
  outer.behaviours.push_back(make<OverlapMark>(0.45F));
  half.children.push_back(std::move(outer));
}

/// A mesh shrunk about its centre, for a core inside a shell.
Mesh shrunk(Mesh mesh, float by) {
  for (glm::vec3& p : mesh.positions) p *= by;
  return mesh;
}

/// The clear shell of a gem: nearly colourless glass whose facets catch the key light as it rolls,
/// with a neutral edge that shows it on any ground.
Template shellPart(float width, Mesh mesh, Colour body, int order) {
  Template shell;
  shell.def.name = "shell";
  shell.def.transform.scale = {width, width, width};
  shell.def.mesh = MeshLook{shared(std::move(mesh)), glassMaterial(body, 1.5F, 70, 0.9F), order};
  shell.behaviours.push_back(make<TurnWithGem>());
  return shell;
}

/// The gem every half and second-wave half is made of: a core glowing in the slot colour (the
/// ball script's), inside a clear faceted shell.
Template gemBody(std::string name, Slot slot, float width) {
  Template t;
  t.def.name = std::move(name);
  t.def.tag = names::slotTag(slot);
  t.def.transform.scale = {width, width, width};
  // A dark body, so that the core shows its slot colour unwashed, and a dark heart without it.
  Material core = glassMaterial(Colour{0, 0, 0, 0.5F}, 0.5F, 24, 0.35F);
  t.def.mesh = MeshLook{shared(shrunk(meshes::facetedBall(1), 0.7F)), core, 2};
  t.def.collider = Collider2D{};
  // The tiles' trigger meets it at the halves' depth.
  t.def.collider3D = Collider3D{.radius = 0.5F, .trigger = true};
  t.children.push_back(shellPart(width, meshes::facetedBall(1), rgb(0xDDE9FF, 0.1F), 3));
  addOverlapMark(t, width);
  return t;
}

}  // namespace

// --- meshes -----------------------------------------------------------------------------------

Mesh crystalRing(float tube, int segments, int sides) {
  Mesh mesh;
  const float major = 0.5F - tube;
  auto point = [&](int s, int k) {
    const float u = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
    const float v = 2 * kPi * static_cast<float>(k) / static_cast<float>(sides);
    const float r = major + tube * std::cos(v);
    return glm::vec3{r * std::cos(u), r * std::sin(u), tube * std::sin(v)};
  };
  for (int s = 0; s < segments; ++s) {
    for (int k = 0; k < sides; ++k) {
      const glm::vec3 a = point(s, k);
      const glm::vec3 b = point(s + 1, k);
      const glm::vec3 c = point(s + 1, k + 1);
      const glm::vec3 d = point(s, k + 1);
      // Outwards: along the ring, then round the tube.
      facet(mesh, a, b, c);
      facet(mesh, a, c, d);
    }
  }
  return mesh;
}

Mesh crystalShard() {
  Mesh mesh;
  constexpr int kSides = 6;
  const glm::vec3 top{0, 0.5F, 0};
  const glm::vec3 bottom{0, -0.5F, 0};
  for (int s = 0; s < kSides; ++s) {
    const float u0 = 2 * kPi * static_cast<float>(s) / kSides;
    const float u1 = 2 * kPi * static_cast<float>(s + 1) / kSides;
    // A short waist near the top, so the crystal has a long point and a short one.
    const glm::vec3 a{0.35F * std::cos(u0), 0.12F, 0.35F * std::sin(u0)};
    const glm::vec3 b{0.35F * std::cos(u1), 0.12F, 0.35F * std::sin(u1)};
    facet(mesh, top, b, a);
    facet(mesh, bottom, a, b);
  }
  return mesh;
}

Mesh crackedPane(int across, int down) {
  Mesh mesh;
  Jitter jitter;
  const auto w = static_cast<float>(across);
  const auto h = static_cast<float>(down);
  std::vector<glm::vec3> grid;
  for (int j = 0; j <= down; ++j) {
    for (int i = 0; i <= across; ++i) {
      const bool edge = i == 0 || j == 0 || i == across || j == down;
      float x = static_cast<float>(i) / w - 0.5F;
      float y = static_cast<float>(j) / h - 0.5F;
      if (!edge) {
        x += jitter.next() * 0.35F / w;
        y += jitter.next() * 0.35F / h;
      }
      grid.emplace_back(x, y, jitter.next() * 0.04F);
    }
  }
  const auto columns = static_cast<std::size_t>(across) + 1;
  auto at = [&](int i, int j) {
    return grid[static_cast<std::size_t>(j) * columns + static_cast<std::size_t>(i)];
  };
  for (int j = 0; j < down; ++j) {
    for (int i = 0; i < across; ++i) {
      const glm::vec3 a = at(i, j);
      const glm::vec3 b = at(i + 1, j);
      const glm::vec3 c = at(i + 1, j + 1);
      const glm::vec3 d = at(i, j + 1);
      // Facing the camera (towards smaller z); the diagonal alternates so the cracks wander.
      if ((i + j) % 2 == 0) {
        facet(mesh, a, d, c);
        facet(mesh, a, c, b);
      } else {
        facet(mesh, a, d, b);
        facet(mesh, b, d, c);
      }
    }
  }
  return mesh;
}

// --- templates --------------------------------------------------------------------------------

Template gemHalf(GameState& game, Slot slot, int half, float width, Template* glasseffect,
                 Template* circlesmall) {
  Template t = gemBody(names::halfTemplate(slot, half), slot, width);
  t.behaviours.push_back([slot, &game, glasseffect, circlesmall] {
    return std::make_unique<glasssyoutotu>(slot, game, glasseffect, circlesmall);
  });
  return t;
}

Template secondWaveGem(GameState& game, Slot slot, int half, float width) {
  Template t = gemBody(names::secondWaveTemplate(slot, half), slot, width);
  t.behaviours.push_back(
      [slot, &game] { return std::make_unique<glasssyoutotu>(slot, game, nullptr); });
  return t;
}

Template feverGem(GameState& game, int half, float width, Template* circlesmall,
                  Template* circlesmall2) {
  Template t;
  t.def.name = half == 1 ? names::kFeverHorizontal : names::kFeverVertical;
  t.def.tag = "feaver";
  // The root is the white-hot core, which the fever script dims while the pair overlaps.
  Material core = glassMaterial(kWhite.withAlpha(0.5F), 0.8F, 24, 0.4F);
  core.emission = kWhite.withAlpha(0.9F);
  // The round gives every half its own scale, so the core is shrunk in its mesh and the trigger
  // is the shell's edge, as on the other gems: the pair overlaps when the shells touch.
  t.def.mesh = MeshLook{shared(shrunk(meshes::facetedBall(0), 0.5F)), core, 2};
  t.def.transform.scale = {width, width, width};
  t.def.collider = Collider2D{};
  const bool judges = half == 1;
  t.behaviours.push_back([&game, judges, circlesmall, circlesmall2] {
    return std::make_unique<feaversyoutotu>(Theme::Glass, game, judges, circlesmall, circlesmall2);
  });

  Template shell;
  shell.def.name = "rainbow";
  shell.def.transform.scale = {width, width, width};
  Material facets = glassMaterial(kWhite.withAlpha(0.62F), 1.3F, 64, 0.8F);
  facets.emission = kWhite.withAlpha(0.12F);
  shell.def.mesh = MeshLook{shared(meshes::rainbowBall(1)), facets, 3};
  shell.behaviours.push_back(make<TurnWithGem>());
  t.children.push_back(std::move(shell));
  Template ring = spritePart(
      "halo", SpriteLook{.shape = Shape::RainbowRing, .detail = 0.1F, .order = 1, .extent = 1.25F},
      width, {0, 0, 0.05F});
  ring.behaviours.push_back(make<glassrotate>());
  t.children.push_back(std::move(ring));
  addOverlapMark(t, width);
  return t;
}

Template feverRing() {
  Template t;
  t.def.name = names::kFeverRing;
  t.def.mesh = MeshLook{shared(crystalRing()), glassMaterial(kWhite, 1.4F, 40, 0.9F), 4};
  return t;
}

Template pane() {
  Template t;
  t.def.name = "warerusource";
  Material glass = glassMaterial(kWhite.withAlpha(0.15F), 1.2F, 40, 0.5F);
  glass.emission = rgb(0x9FC4FF, 0.10F);
  t.def.mesh = MeshLook{shared(crackedPane()), glass, 0};
  return t;
}

Template* addClearEffect(World& world, GameState& game, Slot slot, const std::string& name) {
  Template shard;
  shard.def.name = name + "parts";
  const float length = 0.5F;
  shard.def.transform.scale = {length * 0.45F, length, length * 0.45F};
  shard.def.mesh = MeshLook{shared(crystalShard()), glassMaterial(kClear, 1.6F, 64, 0.8F), 5};
  shard.behaviours.push_back(make<glassparts>(slot, std::ref(game)));
  shard.behaviours.push_back(make<Tumble>());
  Template* shardTemplate = &world.addTemplate(std::move(shard));

  Template t;
  t.def.name = name;
  t.behaviours.push_back(make<glassparticle>());
  t.behaviours.push_back(make<ShardBurst>(shardTemplate, 14));
  Template glint =
      spritePart("glint", SpriteLook{.shape = Shape::SoftDot, .colour = kIce, .order = 7}, 1.1F);
  glint.behaviours.push_back(make<Flash>(0.4F, 1.6F, 0.22));
  t.children.push_back(std::move(glint));
  Template ring = spritePart(
      "wave", SpriteLook{.shape = Shape::Ring, .colour = kIce, .detail = 0.06F, .order = 7}, 1.0F);
  ring.behaviours.push_back(make<Flash>(0.3F, 2.6F, 0.35));
  t.children.push_back(std::move(ring));
  return &world.addTemplate(std::move(t));
}

SlotEffects addClearEffects(World& world, GameState& game, const std::string& prefix, int offset) {
  SlotEffects effects;
  for (Slot slot : kSlots) {
    effects[slot] =
        addClearEffect(world, game, slot, prefix + std::to_string(slot.number + offset));
  }
  return effects;
}

// --- behaviours -------------------------------------------------------------------------------

void TurnWithGem::update() {
  Object& shell = self();
  if (const Object* gem = world().get(shell.parent)) shell.transform.euler = gem->transform.euler;
}

void OverlapMark::update() {
  Object& mark = self();
  const Object* half = world().get(mark.parent);
  if (half == nullptr || !mark.sprite) return;
  bool overlapping = false;
  if (const auto* script = half->find<glasssyoutotu>()) {
    overlapping = script->touching();
  } else if (half->mesh) {
    // The fever script dims its core to black while the pair overlaps.
    const Colour glow = half->mesh->material.emission;
    overlapping = glow.r + glow.g + glow.b < 0.01F;
  }
  shownFor_ = overlapping ? shownFor_ + world().time().deltaTime : 0;
  const auto pulse = static_cast<float>(0.85 + 0.15 * std::cos(shownFor_ * 14));
  mark.sprite->colour.a = overlapping ? alpha_ * pulse : 0;
}

void ShardBurst::start() {
  World& w = world();
  const glm::vec3 at = self().transform.position;
  Random& random = w.random();
  for (int i = 0; i < count_; ++i) {
    w.instantiate(*shard_, at, {random.range(0, 360), random.range(0, 360), random.range(0, 360)});
  }
}

void Tumble::start() {
  Random& random = world().random();
  spin_ = {random.range(-540, 540), random.range(-540, 540), random.range(-540, 540)};
}

void Tumble::update() { self().transform.euler += spin_ * world().time().deltaTime; }

void Flash::start() {
  Object& flash = self();
  scale_ = flash.transform.scale;
  if (flash.sprite) alpha_ = flash.sprite->colour.a;
  update();
}

void Flash::update() {
  Object& flash = self();
  age_ += world().time().deltaTime;
  const float t = std::min(1.0F, static_cast<float>(age_ / seconds_));
  const float eased = 1 - (1 - t) * (1 - t);
  const float size = from_ + (to_ - from_) * eased;
  flash.transform.scale = {scale_.x * size, scale_.y * size, scale_.z};
  if (flash.sprite) flash.sprite->colour.a = alpha_ * (1 - t) * (1 - t);
}

}  // namespace crosstap::glasslook
