// Adding to the score and pulsing the score text.

#include "round/score.h"

#include "shared/names.h"

namespace crosstap::score {

void countup(World& world, RoundState& round) {
  round.scoreup = ScorePulse::Growing;
  (void)world.byTag(names::kScoreTag);  // the pulse acts on that text; it must be there
}

void pulse(World& world, RoundState& round) {
  if (round.scoreup == ScorePulse::Idle) return;
  Object& scoreText = world.byTag(names::kScoreTag);
  if (!scoreText.text) return;
  float& size = scoreText.text->fontSize;
  if (round.scoreup == ScorePulse::Growing) {
    size += kPulseStep;
    if (size >= kPeakSize) round.scoreup = ScorePulse::Shrinking;
  }
  if (round.scoreup == ScorePulse::Shrinking) {
    size -= kPulseStep;
    if (size <= kRestSize) round.scoreup = ScorePulse::Idle;
  }
}

}  // namespace crosstap::score
