// The three themes' answers to the round: clear effects and sounds in the fever run, the
// fever-end object, the round end and the music after a continue.

#include "trio/trio_round.h"

#include "engine/world.h"
#include "services/sound_effects.h"
#include "services/sound_manager.h"
#include "shared/names.h"

namespace crosstap {

void TrioRoundTheme::start(World& world) {
  audioSource_ = AudioSource(world.audio());
  audioClip1_ = world.audio().clip(feverEndSound_);
}

void TrioRoundTheme::feverRunClear(World& world, Slot slot, Wave /*wave*/, glm::vec3 at) {
  if (neonpa_[slot] != nullptr) world.instantiate(*neonpa_[slot], at);
  world.behaviourOn<soundeffect>("sound").sound();
}

void TrioRoundTheme::feverEnd(World& world) {
  // The cyber ring went by itself when the run began; the digital and neon rings go now.
  if (Object* ring = world.findByName(cloneName(names::kFeverRing))) {
    world.destroy(ring->id());
  }
  if (feverEndMoto_ != nullptr) feverEndCopy_ = world.instantiate(*feverEndMoto_, {0, 0, 1}).id();
  audioSource_.playOneShot(audioClip1_);
}

void TrioRoundTheme::feverEndOver(World& world) { world.destroy(feverEndCopy_); }

void TrioRoundTheme::gameOver(World& world) {
  world.behaviourOn<feaverafter>(scenesOf(theme_).roundEnd).gameover();
  if (theme_ == Theme::Neon) world.byName(kNeonBackground).active = false;
}

void TrioRoundTheme::resumeMusic(World& world) {
  world.behaviourOn<SoundManager>(soundServiceOf(theme_).name).unpause();
}

}  // namespace crosstap
