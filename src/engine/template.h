#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/behaviour.h"
#include "engine/object.h"

namespace crosstap {

using BehaviourFactory = std::function<std::unique_ptr<Behaviour>()>;

/// An object to copy: its definition, which spawners may change (scale, colour) right before a
/// copy, and the behaviours each copy gets. A copy is named after the template with "(Clone)".
struct Template {
  ObjectDef def;
  std::vector<BehaviourFactory> behaviours;
};

/// A factory that makes a fresh T from the given arguments for every copy.
template <typename T, typename... Args>
BehaviourFactory make(Args... args) {
  return [=] { return std::make_unique<T>(args...); };
}

}  // namespace crosstap
