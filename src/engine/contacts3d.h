#pragma once

// 3D triggers as the contact step sees them: their volumes, the test of two volumes' overlap
// and the grid that holds the triggers that never move. The step itself is
// `World::runContacts3D`.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/handle.h"
#include "engine/object.h"

namespace crosstap {

/// A 3D trigger's volume in world units, and the box around it seen along z.
struct Volume {
  ObjectId id;
  Collider3D::Kind kind = Collider3D::Kind::Sphere;
  glm::vec3 centre{0, 0, 0};
  std::array<glm::vec3, 3> axes{};  // a box's unit axes
  glm::vec3 half{0, 0, 0};          // a box's half sizes along them; a sphere's radius in x
  glm::vec2 low{0, 0};
  glm::vec2 high{0, 0};
};

/// A world object with a 3D trigger.
[[nodiscard]] bool isTrigger3D(const Object& object);
/// The object's collider where the object is now, turned and scaled with it.
[[nodiscard]] Volume volumeOf(const Object& object);
/// Overlapping, not merely touching.
[[nodiscard]] bool overlaps(const Volume& a, const Volume& b);
/// The boxes around the two, seen along z, are so far apart that the volumes cannot overlap.
[[nodiscard]] bool farApart(const Volume& a, const Volume& b);

/// The fixed 3D triggers, in square cells of the xy plane; one too wide for the grid is tested
/// against every moving trigger.
class FixedTriggers {
 public:
  void add(const Volume& volume);
  /// Drops the volumes whose objects are gone; the others keep the place they were first seen
  /// at.
  void rebuild(const std::function<bool(ObjectId)>& gone);
  /// A fixed trigger has gone since the grid was built.
  void markStale() { stale_ = true; }
  [[nodiscard]] bool stale() const { return stale_; }
  [[nodiscard]] const Volume& operator[](std::uint32_t index) const { return volumes_[index]; }

  /// Calls `visit` with the index of every fixed volume that may overlap `volume`.
  template <typename Visit>
  void near(const Volume& volume, Visit visit) const {
    for (std::uint32_t index : wide_) visit(index);
    const std::optional<CellRange> cells = cellsUnder(volume.low, volume.high);
    if (!cells) {
      for (std::uint32_t index = 0; index < volumes_.size(); ++index) visit(index);
      return;
    }
    for (int x = cells->x0; x <= cells->x1; ++x) {
      for (int y = cells->y0; y <= cells->y1; ++y) {
        const auto cell = grid_.find(cellKey(x, y));
        if (cell == grid_.end()) continue;
        for (std::uint32_t index : cell->second) visit(index);
      }
    }
  }

 private:
  struct CellRange {
    int x0 = 0;
    int y0 = 0;
    int x1 = -1;
    int y1 = -1;
  };
  /// The cells under a box of the xy plane, or nothing when it is too wide or not a number.
  static std::optional<CellRange> cellsUnder(glm::vec2 low, glm::vec2 high);
  static std::uint64_t cellKey(int x, int y) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32U) |
           static_cast<std::uint32_t>(y);
  }
  void place(std::uint32_t index);

  std::vector<Volume> volumes_;
  std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> grid_;
  std::vector<std::uint32_t> wide_;
  bool stale_ = false;
};

}  // namespace crosstap
