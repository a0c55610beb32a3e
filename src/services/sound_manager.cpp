// The sound service at work: its sources, their volumes and mute, and the clips it plays.

#include "services/sound_manager.h"

#include <spdlog/spdlog.h>

#include "engine/world.h"

namespace crosstap {

SoundManager* SoundManager::Instance(World& world, Theme theme) {
  const SoundServiceRules& rules = soundServiceOf(theme);
  for (Object* object : world.allByTag(rules.name)) {
    // A surplus copy that awake() has told to go can still be found under the tag, so destroyed
    // objects are passed over to reach the service that stays.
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
  // Clips keep the order of their names, so an index given to PlayBGM, PlaySE or PlayVoice is the
  // position in the constructor's list.
  for (const auto& name : bgmNames_) BGM_.push_back(audio.clip(name, /*stream=*/true));
  for (const auto& name : seNames_) SE_.push_back(audio.clip(name));
  for (const auto& name : voiceNames_) Voice_.push_back(audio.clip(name));
  BGMsource_ = AudioSource(audio);
  for (auto& source : SEsources_) source = AudioSource(audio);
  for (auto& source : VoiceSources_) source = AudioSource(audio);
}

void SoundManager::update() {
  // The record overrides whatever a source was given elsewhere, so a lasting change of volume or
  // mute has to go through volume().
  BGMsource_.setMute(volume_.Mute);
  for (auto* sources : {&SEsources_, &VoiceSources_}) {
    for (auto& source : *sources) source.setMute(volume_.Mute);
  }
  BGMsource_.setVolume(volume_.BGM);
  for (auto& source : SEsources_) source.setVolume(volume_.SE);
  for (auto& source : VoiceSources_) source.setVolume(volume_.Voice);
}

void SoundManager::PlayBGM(int index) {
  if (index < 0 || index >= static_cast<int>(BGM_.size())) return;
  if (bgmIndex_ == index) return;  // already set: playing, paused or stopped, it stays so
  BGMsource_.stop();
  // Set here as well as in update(), so the clip starts at the record's level without waiting for
  // the next frame.
  BGMsource_.setVolume(volume_.BGM);
  BGMsource_.play(BGM_[static_cast<std::size_t>(index)], /*loop=*/true);
  bgmIndex_ = index;
}

void SoundManager::StopBGM() {
  BGMsource_.stop();
  // Forgetting the index lets the same clip start again; otherwise PlayBGM would take it as
  // already set and return. pause() keeps the index, so paused music comes back through unpause().
  bgmIndex_ = -1;
}

void SoundManager::PlaySE(int index) { playOnIdle(SEsources_, SE_, index, volume_.SE); }
void SoundManager::StopSE() { stopAll(SEsources_); }
void SoundManager::PlayVoice(int index) { playOnIdle(VoiceSources_, Voice_, index, volume_.Voice); }
void SoundManager::StopVoice() { stopAll(VoiceSources_); }

void SoundManager::playOnIdle(Sources& sources, const std::vector<ClipId>& clips, int index,
                              float volume) {
  if (index < 0 || index >= static_cast<int>(clips.size())) return;
  for (auto& source : sources) {
    // A busy source is never cut off: with the first two playing, the clip goes to the third, and
    // with all sixteen playing the loop ends without a sound.
    if (source.isPlaying()) continue;
    source.setVolume(volume);
    source.play(clips[static_cast<std::size_t>(index)], /*loop=*/false);
    return;
  }
}

void SoundManager::stopAll(Sources& sources) {
  for (auto& source : sources) source.stop();
}

int SoundManager::playing(const Sources& sources) {
  int n = 0;
  for (const auto& source : sources) n += source.isPlaying() ? 1 : 0;
  return n;
}

}  // namespace crosstap
