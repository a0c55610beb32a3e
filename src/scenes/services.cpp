// Bringing a scene's services: the pop sound service, the theme's own, and the advertising
// managers.

#include "scenes/services.h"

#include "services/interstitial_manager.h"
#include "services/sound_manager.h"
#include "services/video_manager.h"
#include "shared/names.h"

namespace crosstap {

namespace {

// A braced initializer list would copy its elements, and a unique_ptr can't be copied, so the
// behaviour is moved into a list of one for World::spawn.
std::vector<std::unique_ptr<Behaviour>> one(std::unique_ptr<Behaviour> behaviour) {
  std::vector<std::unique_ptr<Behaviour>> list;
  list.push_back(std::move(behaviour));
  return list;
}

}  // namespace

std::string themeStem(Theme theme) {
  switch (theme) {
    case Theme::Pop:
      return "pop";
    case Theme::Glass:
      return "glass";
    case Theme::Cyber:
      return "cyber";
    case Theme::Digital:
      return "digital";
    case Theme::Neon:
      return "neon";
  }
  // Reached only by a value outside the five enumerators, such as one cast from an integer; it
  // then takes pop's files.
  return "pop";
}

// The repeated pop_button.ogg holds a place in the effects list: without it gift_box.ogg would
// move from index 3 to 2.
void spawnServices(World& world, GameState& game, Theme theme) {
  // The pop service carries every title's effects: the lock, the buttons, the gift box.
  world.spawn({.name = names::kSoundManager, .tag = names::kSoundManager},
              one(std::make_unique<SoundManager>(
                  Theme::Pop, std::vector<std::string>{"music/pop_title.ogg", "music/pop_play.ogg"},
                  std::vector<std::string>{"sounds/lock_break.ogg", "sounds/pop_button.ogg",
                                           "sounds/pop_button.ogg", "sounds/gift_box.ogg"})));
  // On pop the service above is already the theme's own. Any other theme gets a second one with
  // music alone: Neon's stem "neon" gives music/neon_title.ogg and music/neon_play.ogg, with an
  // empty effects list.
  if (theme != Theme::Pop) {
    const std::string stem = themeStem(theme);
    const char* name = soundServiceOf(theme).name;
    world.spawn(
        {.name = name, .tag = name},
        one(std::make_unique<SoundManager>(
            theme,
            std::vector<std::string>{"music/" + stem + "_title.ogg", "music/" + stem + "_play.ogg"},
            std::vector<std::string>{})));
  }
  world.spawn({.name = names::kAdManager, .tag = InterstitialManager::kTag},
              one(std::make_unique<InterstitialManager>(game.config.interstitialUnit)));
  world.spawn({.name = names::kVideoManager},
              one(std::make_unique<videomanager>(game, game.config.rewardedUnit)));
}

}  // namespace crosstap
