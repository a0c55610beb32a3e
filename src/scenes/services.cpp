#include "scenes/services.h"

#include "front/interstitial_manager.h"
#include "front/sound_manager.h"
#include "front/video_manager.h"
#include "shared/names.h"

namespace crosstap {

namespace {

std::vector<std::unique_ptr<Behaviour>> one(std::unique_ptr<Behaviour> behaviour) {
  std::vector<std::unique_ptr<Behaviour>> list;
  list.push_back(std::move(behaviour));
  return list;
}

}  // namespace

void spawnServices(World& world, GameState& game) {
  world.spawn({.name = names::kSoundManager, .tag = names::kSoundManager},
              one(std::make_unique<SoundManager>(
                  Theme::Pop, std::vector<std::string>{"music/pop_title.ogg", "music/pop_play.ogg"},
                  std::vector<std::string>{"sounds/pop_fever_end.ogg", "sounds/pop_button.ogg",
                                           "sounds/pop_button.ogg", "sounds/pop_newbest.ogg"})));
  world.spawn({.name = names::kAdManager, .tag = InterstitialManager::kTag},
              one(std::make_unique<InterstitialManager>(game.config.interstitialUnit)));
  world.spawn({.name = names::kVideoManager},
              one(std::make_unique<videomanager>(game, game.config.rewardedUnit)));
}

}  // namespace crosstap
