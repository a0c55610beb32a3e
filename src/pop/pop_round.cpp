// Pop's answers to the round: hit bursts in the fever run, the ring's shatter at the fever end,
// the round end and the music after a continue.

#include "pop/pop_round.h"

#include "engine/world.h"
#include "fever/fever_ring.h"
#include "fever/round_end.h"
#include "pop/hit_burst.h"
#include "services/sound_manager.h"
#include "shared/names.h"

namespace crosstap {

void PopRoundTheme::feverRunClear(World& world, Slot slot, Wave /*wave*/, glm::vec3 /*at*/) {
  // The burst reads the clear point from the round itself.
  world.behaviourOn<ballclash>(names::clash(slot)).balleight();
}

void PopRoundTheme::feverEnd(World& world) {
  endpopfeaver* shatter = world.at(democlickobj_).find<endpopfeaver>();
  if (shatter == nullptr) throw MissingObject("no fever-end shatter");
  shatter->endfeaver();
}

void PopRoundTheme::gameOver(World& world) {
  world.behaviourOn<feaverafter>(scenesOf(Theme::Pop).roundEnd).gameover();
}

void PopRoundTheme::resumeMusic(World& world) {
  world.behaviourOn<SoundManager>(names::kSoundManager).unpause();
}

}  // namespace crosstap
