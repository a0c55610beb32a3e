#pragma once

// Object handles with a generation, so a handle to a destroyed object never reaches the one
// that later takes its slot.

#include <cstdint>
#include <functional>

namespace crosstap {

/// Handle to an object in the world: an index and the generation of that slot, so a handle to a
/// destroyed object never reaches the object that later takes its slot.
struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 is never a live generation: a default handle is empty

  [[nodiscard]] bool empty() const { return generation == 0; }
  friend bool operator==(ObjectId, ObjectId) = default;
};

}  // namespace crosstap

template <>
struct std::hash<crosstap::ObjectId> {
  std::size_t operator()(crosstap::ObjectId id) const noexcept {
    return (static_cast<std::size_t>(id.index) << 32U) ^ id.generation;
  }
};
