#include "fever/sweep_burst.h"

#include "engine/world.h"
#include "shared/screen_corners.h"

namespace crosstap {

void feaver1clash::start() {
  World& w = world();
  audioSource_ = AudioSource(w.audio());
  audioClip1_ = w.audio().clip(sound_);
  logScreenCorners(w.camera());
  transclash_ = w.camera().screenBottomRight().x / 12;
}

void feaver1clash::balleight() {
  audioSource_.playOneShot(audioClip1_);
  const auto& posfea = game_->roundEnd(Theme::Pop).posfea[slot_];
  bursts_.start(world(), clashno_, {posfea[0], posfea[1]},
                game_->ballSlot(Theme::Pop, slot_).colour, transclash_);
}

}  // namespace crosstap
