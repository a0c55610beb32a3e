#pragma once

// Templates: objects that spawners copy, with their parts and behaviours.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"
#include "engine/object.h"

namespace crosstap {

using BehaviourFactory = std::function<std::unique_ptr<Behaviour>()>;

/// An object to copy: its definition, which spawners may change (scale, colour) right before a
/// copy, and the behaviours each copy gets. A copy is named after the template with "(Clone)".
/// Its parts are copied with it under their own names, in the copy's group; a part's position is
/// its offset from the copy, which it keeps as the copy moves.
struct Template {
  ObjectDef def;
  std::vector<BehaviourFactory> behaviours;
  std::vector<Template> children;
};

/// The name a copy of the template named `name` is given, by which the game finds it again.
inline std::string cloneName(std::string_view name) { return std::string(name) + "(Clone)"; }

/// A factory that makes a fresh T from the given arguments for every copy.
template <typename T, typename... Args>
BehaviourFactory make(Args... args) {
  return [=] { return std::make_unique<T>(args...); };
}

}  // namespace crosstap
