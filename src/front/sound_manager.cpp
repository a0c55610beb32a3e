/*
 * Finds, loads and plays one theme's music and effects. awake turns the clip names into clip ids
 * and opens the sources, so the Play methods have nothing to play before it has run. bgmIndex_
 * carries the music state between PlayBGM and StopBGM, while update puts the theme's volumes back
 * on every source.
 */
#include "front/sound_manager.h"

#include <spdlog/spdlog.h>

#include "engine/world.h"

namespace crosstap {

// The tag narrows the search, then the cast and the theme check pick the service itself. Destroyed
// objects are passed over, so a copy that removed itself in awake is not handed out.
SoundManager* SoundManager::Instance(World& world, Theme theme) {
  const SoundServiceRules& rules = soundServiceOf(theme);
  for (Object* object : world.allByTag(rules.name)) {
    if (object->destroyed()) continue;
    for (const auto& behaviour : object->behaviours()) {
      auto* service = dynamic_cast<SoundManager*>(behaviour.get());
      if (service != nullptr && service->theme() == theme) return service;
    }
  }
  spdlog::error("{} Instance Error", rules.name);
  return nullptr;
}

void SoundManager::awake() {
  World& w = world();
  Object& own = self();
  // The service of an earlier scene stays; this scene's copy goes.
  if (w.allByTag(rules_->name).size() > 1) {
    w.destroy(own.id());
  } else {
    own.persistent = true;
  }
  AudioService& audio = w.audio();
  for (const auto& name : bgmNames_) BGM_.push_back(audio.clip(name, /*stream=*/true));
  for (const auto& name : seNames_) SE_.push_back(audio.clip(name));
  BGMsource_ = AudioSource(audio);
  for (auto& source : SEsources_) source = AudioSource(audio);
}

void SoundManager::update() {
  BGMsource_.setVolume(rules_->bgmVolume);
  for (auto& source : SEsources_) source.setVolume(rules_->seVolume);
}

void SoundManager::PlayBGM(int index) {
  if (index < 0 || index >= static_cast<int>(BGM_.size())) return;
  if (bgmIndex_ == index) return;  // already set: playing, paused or stopped, it stays so
  BGMsource_.stop();
  BGMsource_.setVolume(rules_->bgmVolume);
  BGMsource_.play(BGM_[static_cast<std::size_t>(index)], /*loop=*/true);
  bgmIndex_ = index;
}

void SoundManager::StopBGM() {
  BGMsource_.stop();
  // Clearing the index lets PlayBGM start the same clip again; with the old index kept it would
  // return early.
  bgmIndex_ = -1;
}

void SoundManager::PlaySE(int index) {
  if (index < 0 || index >= static_cast<int>(SE_.size())) return;
  // The first idle source takes the clip. With all sixteen busy the loop runs out and the effect
  // is dropped, so no playing sound is cut.
  for (auto& source : SEsources_) {
    if (source.isPlaying()) continue;
    source.setVolume(rules_->seVolume);
    source.play(SE_[static_cast<std::size_t>(index)], /*loop=*/false);
    return;
  }
}

}  // namespace crosstap
