#pragma once

// The ten ball slots, and tables with one entry per slot.

#include <array>

namespace crosstap {

/// One of the ten ball slots, numbered 1 to 10 as the players' pairs are.
struct Slot {
  int number = 1;

  static constexpr int kCount = 10;

  [[nodiscard]] constexpr int index() const { return number - 1; }
  /// The slot before this one: 10 comes before 1.
  [[nodiscard]] constexpr Slot previous() const { return {number == 1 ? kCount : number - 1}; }
  [[nodiscard]] constexpr Slot next() const { return {number == kCount ? 1 : number + 1}; }
  friend constexpr bool operator==(Slot, Slot) = default;
};

/// Slots 1 to 10 in order, for range-for loops.
inline constexpr std::array<Slot, Slot::kCount> kSlots{
    Slot{1}, Slot{2}, Slot{3}, Slot{4}, Slot{5}, Slot{6}, Slot{7}, Slot{8}, Slot{9}, Slot{10}};

/// A per-slot table indexed by Slot.
template <typename T>
struct PerSlot {
  std::array<T, Slot::kCount> values{};
  constexpr T& operator[](Slot slot) { return values[static_cast<std::size_t>(slot.index())]; }
  constexpr const T& operator[](Slot slot) const {
    return values[static_cast<std::size_t>(slot.index())];
  }
};

}  // namespace crosstap
