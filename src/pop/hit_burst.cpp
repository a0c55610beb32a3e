#include "pop/hit_burst.h"

#include <spdlog/spdlog.h>

#include "engine/world.h"
#include "shared/screen_corners.h"

namespace crosstap {

void ballclash::start() {
  World& w = world();
  audioSource_ = AudioSource(w.audio());
  audioClip1_ = w.audio().clip(sound_);
  logScreenCorners(w.camera());
  transclash_ = w.camera().screenBottomRight().x / 12;
}

void ballclash::balleight() {
  World& w = world();
  audioSource_.playOneShot(audioClip1_);
  const RoundState& round = game_->round(Theme::Pop);
  glm::vec3 pos = round.feaver == FeverState::Run ? round.aTapPoint
                                                  : game_->ballSlot(Theme::Pop, slot_).aTapPoint;
  pos.z = 1;
  // Every slot's burst but the fifth's logs where it went off.
  if (slot_.number != 5) spdlog::debug("({:.2f}, {:.2f}, {:.2f})", pos.x, pos.y, pos.z);
  bursts_.start(w, clashno_, {pos}, game_->ballSlot(Theme::Pop, slot_).colour, transclash_);
}

void ballclash::update() {
  // Fades by frames, not by time; the fever intro holds every burst still in its fade.
  const FeverState fever = game_->round(Theme::Pop).feaver;
  const float fade = fever == FeverState::Normal ? kFadeNormal
                     : fever == FeverState::Run  ? kFadeRun
                                                 : 0.0F;
  bursts_.step(world(), fade);
}

}  // namespace crosstap
