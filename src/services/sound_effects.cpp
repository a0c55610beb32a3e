// Playing one clear sound a call, cyber's drawn at random from its four.

#include "services/sound_effects.h"

#include "engine/world.h"

namespace crosstap {

void soundeffect::start() {
  World& w = world();
  audioSource_ = AudioSource(w.audio());
  for (const auto& name : clipNames_) clips_.push_back(w.audio().clip(name));
}

void soundeffect::sound() {
  if (clips_.empty()) return;
  // A single clip needs no draw; several are drawn evenly.
  const std::size_t pick = clips_.size() == 1
                               ? 0
                               : static_cast<std::size_t>(world().random().rangeInclusive(
                                     0, static_cast<int>(clips_.size()) - 1));
  audioSource_.playOneShot(clips_[pick]);
}

}  // namespace crosstap
