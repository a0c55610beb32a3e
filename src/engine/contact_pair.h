#pragma once

// Two objects in contact, as both contact steps keep them from frame to frame.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/handle.h"

namespace crosstap {

struct ContactPair {
  ObjectId a;
  ObjectId b;
  friend bool operator==(const ContactPair&, const ContactPair&) = default;

  /// The pair in a fixed order, so that each pair has one form and a sorted list of them is the
  /// same from frame to frame.
  static ContactPair of(ObjectId a, ObjectId b) {
    const bool aFirst = a.index != b.index ? a.index < b.index : a.generation < b.generation;
    return aFirst ? ContactPair{a, b} : ContactPair{b, a};
  }

  /// The order of a sorted list of pairs.
  static bool before(const ContactPair& x, const ContactPair& y) {
    auto key = [](ObjectId id) { return (std::uint64_t{id.index} << 32U) | id.generation; };
    if (x.a != y.a) return key(x.a) < key(y.a);
    return key(x.b) < key(y.b);
  }
};

struct ContactPairHash {
  std::size_t operator()(const ContactPair& c) const noexcept {
    return std::hash<ObjectId>{}(c.a) * 31U ^ std::hash<ObjectId>{}(c.b);
  }
};

}  // namespace crosstap
