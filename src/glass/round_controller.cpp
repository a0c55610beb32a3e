// The glass round controller at work, from the catch through the fever run to the round end.

#include "glass/round_controller.h"

#include <vector>

#include "engine/world.h"
#include "glass/fever_moments.h"
#include "round/round.h"
#include "services/sound_effects.h"
#include "shared/names.h"

namespace crosstap {

// Carries glass through its fever and round end by handing each step to helpers. Here it adds the
// round-end and clear-sound behaviours that the later methods call through stored pointers, and
// `start` fetches the ring scale and the pane's sound. The round's fever state then steers
// `update`, which grows the ring only during the intro.
void ray::awake() {
  World& w = world();
  roundEnd_ = &w.add<feaverafter>(self(), kGlassRoundEnd, *game_, def_.ContinueCanvas,
                                  def_.glasseffect, def_.CountCanvas);
  clearSound_ =
      &w.add<soundeffect>(self(), std::vector<std::string>(def_.clips.begin(), def_.clips.end()));
}

void ray::start() {
  World& w = world();
  w.setTargetFrameRate(60);
  scalesize_ = feverRingScale(w);
  audioSource_ = AudioSource(w.audio());
  audioClip3_ = w.audio().clip(def_.clips[2]);
}

void ray::sound() { clearSound_->sound(); }

void ray::feaverclash() {
  if (def_.clashfeaverball == nullptr) throw MissingObject("no fever ring");
  const glm::vec3 press = game_->feverPair(Theme::Glass).aTapPoint;
  // Only the id is kept, so `growRing` looks the ring up again each frame and copes if it has
  // gone. It starts at depth 2 and moves to 1 once grown.
  feaverbigball_ = world().instantiate(*def_.clashfeaverball, {press.x, press.y, 2}).id();
  growth_ = glassfever::kRingGrowth;  // every ring grows and fades from the start
}

void ray::feaverclick() {
  // This state lets `update` grow the ring; once it is grown, `growRing` sets the state to Run.
  round().feaver = FeverState::Intro;
  roundEnd_->feaafter();
  world().behaviourOn<Round>(names::kController).feaver1start();
}

void ray::update() { glassfever::growRing(world(), feaverbigball_, growth_, scalesize_, round()); }

void ray::glassclash(Slot slot, Wave wave) {
  World& w = world();
  w.guarded("fever-run clear", [&] {
    const bool first = wave == Wave::First;
    Object& horizontal =
        w.byName(first ? names::halfClone(slot, 1) : cloneName(names::secondWaveTemplate(slot, 1)));
    Object& vertical =
        w.byName(first ? names::halfClone(slot, 2) : cloneName(names::secondWaveTemplate(slot, 2)));
    roundEnd_->takePair(horizontal, vertical,
                        first ? def_.glasseffect[slot] : def_.secondWave[slot]);
    sound();
  });
  // The run's last pair: a dynamic pair that fell due since the catch may come at once.
  if (slot.number == Slot::kCount && wave == Wave::Second) {
    // Both tests are needed, since the first wave has a pair in the last slot too.
    w.behaviourOn<Round>(names::kController).feaver2end();
  }
}

void ray::endfeaver() {
  World& w = world();
  // Checked before `shatterPane`, which destroys the ring before it uses the pane.
  if (def_.warerusource == nullptr) throw MissingObject("no fever-end pane");
  glassfever::shatterPane(w, *def_.warerusource, *game_);
  audioSource_.playOneShot(audioClip3_);
}

void ray::gameover() {
  roundEnd_->gameover();
  // Cleared last, so the round-end call above still finds the round's count.
  round().count = 0;
}

}  // namespace crosstap
