// Pop's hit burst: eight confetti pieces in the slot colour from the cleared pair.

#include "pop/hit_burst.h"

#include <spdlog/spdlog.h>

namespace crosstap {

void ballclash::balleight() {
  const RoundState& round = game_->round(Theme::Pop);
  glm::vec3 pos = round.feaver == FeverState::Run ? round.aTapPoint
                                                  : game_->ballSlot(Theme::Pop, slot_).aTapPoint;
  pos.z = 1;
  // Every slot's burst but the fifth's logs where it went off.
  if (slot_.number != 5) spdlog::debug("({:.2f}, {:.2f}, {:.2f})", pos.x, pos.y, pos.z);
  fire({pos});
}

void ballclash::update() {
  // Fades by frames, not by time; the fever intro holds every burst still in its fade.
  const FeverState fever = game_->round(Theme::Pop).feaver;
  const float fade = fever == FeverState::Normal ? kFadeNormal
                     : fever == FeverState::Run  ? kFadeRun
                                                 : 0.0F;
  step(fade);
}

}  // namespace crosstap
