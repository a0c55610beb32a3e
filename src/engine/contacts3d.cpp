// The 3D contact step: the volumes of 3D triggers and their overlap, the grid of triggers that
// never move, and the exit and enter calls that follow from which overlap at this frame's
// positions.

#include "engine/contacts3d.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "engine/world.h"

namespace crosstap {

namespace {

// The side of a grid cell of fixed 3D triggers, in world units: about a half across, so that a
// half looks into a handful of cells.
constexpr float kGridCell = 1.0F;
// A volume over more cells than this is kept out of the grid and tested against everything.
constexpr int kMostCells = 256;

// Boxes around two volumes, seen along z, that are apart by far more than rounding could
// bridge at their distance from the origin: the volumes cannot overlap, and the full test is
// spared.
constexpr float kClearlyApart = 1e-3F;

}  // namespace

bool isTrigger3D(const Object& object) {
  return object.collider3D && object.collider3D->trigger && object.space == Space::World;
}

Volume volumeOf(const Object& object) {
  const Collider3D& collider = *object.collider3D;
  const Transform& t = object.transform;
  const glm::mat4 model = modelMatrix(t.position, t.scale, t.euler);
  const glm::mat3 linear(model);
  Volume v;
  v.id = object.id();
  v.kind = collider.kind;
  v.centre = glm::vec3(model * glm::vec4(collider.centre, 1));
  glm::vec3 lengths{0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    lengths[i] = glm::length(linear[i]);
    glm::vec3 unit{0, 0, 0};
    unit[i] = 1;
    v.axes[static_cast<std::size_t>(i)] = lengths[i] > 0 ? linear[i] / lengths[i] : unit;
  }
  glm::vec3 reach{0, 0, 0};  // half the box around it along each world axis
  if (collider.kind == Collider3D::Kind::Sphere) {
    const float radius = std::abs(collider.radius) * std::max({lengths.x, lengths.y, lengths.z});
    v.half = {radius, radius, radius};
    reach = v.half;
  } else {
    v.half = glm::abs(collider.halfSize) * lengths;
    for (std::size_t i = 0; i < 3; ++i) reach += glm::abs(v.axes[i]) * v.half[static_cast<int>(i)];
  }
  v.low = {v.centre.x - reach.x, v.centre.y - reach.y};
  v.high = {v.centre.x + reach.x, v.centre.y + reach.y};
  return v;
}

bool overlaps(const Volume& a, const Volume& b) {
  using Kind = Collider3D::Kind;
  if (a.kind == Kind::Sphere && b.kind == Kind::Sphere) {
    const glm::vec3 d = a.centre - b.centre;
    const float r = a.half.x + b.half.x;
    return glm::dot(d, d) < r * r;
  }
  if (a.kind != b.kind) {
    const Volume& sphere = a.kind == Kind::Sphere ? a : b;
    const Volume& box = a.kind == Kind::Sphere ? b : a;
    const glm::vec3 d = sphere.centre - box.centre;
    glm::vec3 nearest = box.centre;
    for (std::size_t i = 0; i < 3; ++i) {
      const float h = box.half[static_cast<int>(i)];
      nearest += box.axes[i] * std::clamp(glm::dot(d, box.axes[i]), -h, h);
    }
    const glm::vec3 gap = sphere.centre - nearest;
    return glm::dot(gap, gap) < sphere.half.x * sphere.half.x;
  }
  // Two boxes: apart when some axis separates them, of the fifteen that can (each box's three
  // and the cross of every pair).
  const glm::vec3 d = b.centre - a.centre;
  auto separates = [&](glm::vec3 axis) {
    if (glm::dot(axis, axis) < 1e-10F) return false;  // parallel edges: a face axis decides
    float ra = 0;
    float rb = 0;
    for (std::size_t i = 0; i < 3; ++i) {
      ra += a.half[static_cast<int>(i)] * std::abs(glm::dot(a.axes[i], axis));
      rb += b.half[static_cast<int>(i)] * std::abs(glm::dot(b.axes[i], axis));
    }
    return std::abs(glm::dot(d, axis)) >= ra + rb;
  };
  for (std::size_t i = 0; i < 3; ++i) {
    if (separates(a.axes[i]) || separates(b.axes[i])) return false;
  }
  for (const glm::vec3& u : a.axes) {
    for (const glm::vec3& w : b.axes) {
      if (separates(glm::cross(u, w))) return false;
    }
  }
  return true;
}

bool farApart(const Volume& a, const Volume& b) {
  const float reach = std::abs(a.low.x) + std::abs(a.low.y) + std::abs(a.high.x) +
                      std::abs(a.high.y) + std::abs(b.low.x) + std::abs(b.low.y) +
                      std::abs(b.high.x) + std::abs(b.high.y);
  const float slack = kClearlyApart * (1 + reach);
  return a.low.x > b.high.x + slack || b.low.x > a.high.x + slack || a.low.y > b.high.y + slack ||
         b.low.y > a.high.y + slack;
}

// --- the grid of fixed triggers ---

std::optional<FixedTriggers::CellRange> FixedTriggers::cellsUnder(glm::vec2 low, glm::vec2 high) {
  constexpr float kFarthest = 1e6F;
  for (float v : {low.x, low.y, high.x, high.y}) {
    if (!(std::abs(v) < kFarthest)) return std::nullopt;
  }
  const CellRange range{static_cast<int>(std::floor(low.x / kGridCell)),
                        static_cast<int>(std::floor(low.y / kGridCell)),
                        static_cast<int>(std::floor(high.x / kGridCell)),
                        static_cast<int>(std::floor(high.y / kGridCell))};
  if ((range.x1 - range.x0 + 1) * (range.y1 - range.y0 + 1) > kMostCells) return std::nullopt;
  return range;
}

void FixedTriggers::add(const Volume& volume) {
  volumes_.push_back(volume);
  place(static_cast<std::uint32_t>(volumes_.size() - 1));
}

void FixedTriggers::place(std::uint32_t index) {
  const Volume& volume = volumes_[index];
  const std::optional<CellRange> cells = cellsUnder(volume.low, volume.high);
  if (!cells) {
    wide_.push_back(index);
    return;
  }
  for (int x = cells->x0; x <= cells->x1; ++x) {
    for (int y = cells->y0; y <= cells->y1; ++y) grid_[cellKey(x, y)].push_back(index);
  }
}

void FixedTriggers::rebuild(const std::function<bool(ObjectId)>& gone) {
  std::erase_if(volumes_, [&](const Volume& v) { return gone(v.id); });
  grid_.clear();
  wide_.clear();
  for (std::uint32_t index = 0; index < volumes_.size(); ++index) place(index);
  stale_ = false;
}

// --- the step ---

void World::rebuildFixedTriggers() {
  fixed3D_.rebuild([this](ObjectId id) { return get(id) == nullptr; });
}

void World::runContacts3D() {
  if (fixed3D_.stale()) rebuildFixedTriggers();
  // Moving triggers are taken where they are now; fixed ones go into the grid once.
  std::vector<Volume>& moving = moving3D_;
  moving.clear();
  for (ObjectId id : order_) {
    Object* object = get(id);
    if (object == nullptr || object->destroyed_ || !isTrigger3D(*object)) continue;
    if (object->collider3D->fixed) {
      if (!object->inFixedGrid_) {
        object->inFixedGrid_ = true;
        fixed3D_.add(volumeOf(*object));
      }
    } else if (activeInHierarchy(*object)) {
      moving.push_back(volumeOf(*object));
    }
  }

  // A destroyed or switched-off object takes no part, so its partners hear it leave.
  std::vector<ContactPair>& now = nextContacts3D_;
  now.clear();
  for (std::size_t i = 0; i < moving.size(); ++i) {
    for (std::size_t j = i + 1; j < moving.size(); ++j) {
      if (farApart(moving[i], moving[j])) continue;
      if (overlaps(moving[i], moving[j]))
        now.push_back(ContactPair::of(moving[i].id, moving[j].id));
    }
    fixed3D_.near(moving[i], [&](std::uint32_t index) {
      const Volume& fixed = fixed3D_[index];
      if (farApart(moving[i], fixed)) return;
      const Object* object = get(fixed.id);
      if (object == nullptr || object->destroyed_ || !isTrigger3D(*object) ||
          !activeInHierarchy(*object) || !overlaps(moving[i], fixed)) {
        return;
      }
      now.push_back(ContactPair::of(moving[i].id, fixed.id));
    });
  }
  const auto inOrder = [](const ContactPair& x, const ContactPair& y) {
    return ContactPair::before(x, y);
  };
  std::sort(now.begin(), now.end(), inOrder);
  now.erase(std::unique(now.begin(), now.end()), now.end());

  std::vector<ContactPair> ended;
  std::vector<ContactPair> begun;
  std::set_difference(contacts3D_.begin(), contacts3D_.end(), now.begin(), now.end(),
                      std::back_inserter(ended), inOrder);
  std::set_difference(now.begin(), now.end(), contacts3D_.begin(), contacts3D_.end(),
                      std::back_inserter(begun), inOrder);
  std::swap(contacts3D_, now);
  for (const ContactPair& c : ended) reportBoth(c, &Behaviour::onTriggerExit3D);
  for (const ContactPair& c : begun) reportBoth(c, &Behaviour::onTriggerEnter3D);
}

}  // namespace crosstap
