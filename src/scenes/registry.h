#pragma once

// The scene registry: every scene's name and builder.

#include <string>
#include <string_view>
#include <vector>

#include "engine/world.h"
#include "shared/game_state.h"

namespace crosstap {

/// Builds a scene's objects into the world.
using SceneBuilder = void (*)(World& world, GameState& game);

struct SceneEntry {
  std::string_view name;
  SceneBuilder build;
};

/// Every scene the game has, by the one name each is loaded under.
const std::vector<SceneEntry>& allScenes();

/// Builds the named scene after clearing the last one; false when there is no such scene.
bool buildScene(std::string_view name, World& world, GameState& game);

}  // namespace crosstap
