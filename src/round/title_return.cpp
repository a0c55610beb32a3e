// Finding the active play scene's round-end object and returning to its title.

#include "round/title_return.h"

#include "engine/world.h"
#include "shared/theme.h"

namespace crosstap {

void returnToTitle(World& world) {
  const std::optional<Theme> theme = themeOfPlayScene(world.sceneName());
  if (!theme) return;
  world.behaviourOn<TitleReturn>(scenesOf(*theme).roundEnd).ToHyousi();
}

}  // namespace crosstap
