// Finding the active play scene's round-end object and returning to its title.

#include "round/title_return.h"

#include "engine/world.h"

namespace crosstap {

std::string_view roundEndObjectOf(std::string_view playScene) {
  if (playScene == "Main_pop") return "feaverafter";
  if (playScene == "Main_glass4") return "Demo";
  if (playScene == "Main_neon" || playScene == "Main_digital3" || playScene == "Main_cyber3") {
    return "feaverafterneon";
  }
  return {};
}

void returnToTitle(World& world) {
  const std::string_view object = roundEndObjectOf(world.sceneName());
  if (object.empty()) return;
  world.behaviourOn<TitleReturn>(object).ToHyousi();
}

}  // namespace crosstap
