#include "glass/round_controller.h"

#include <vector>

#include "engine/world.h"
#include "front/sound_effects.h"
#include "round/round.h"
#include "shared/names.h"

namespace crosstap {

namespace {

/// A ring or pane takes its colour on its material, or on its sprite.
void tint(Object& object, Colour colour) {
  if (object.mesh) object.mesh->material.set("_Color", colour);
  if (object.sprite) object.sprite->colour = colour;
}

std::string cloneOf(const std::string& name) { return name + "(Clone)"; }

}  // namespace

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
  feaverbigball_ = world().instantiate(*def_.clashfeaverball, {press.x, press.y, 2}).id();
  growth_ = kRingGrowth;  // every ring grows and fades from the start
}

void ray::feaverclick() {
  round().feaver = FeverState::Intro;
  roundEnd_->feaafter();
  world().behaviourOn<Round>(names::kController).feaver1start();
}

void ray::update() {
  RoundState& state = round();
  if (state.feaver != FeverState::Intro) return;
  Object* ring = world().get(feaverbigball_);
  Transform unseen;  // without its ring the intro still runs its course, so the run begins
  const bool grown = growth_.step(ring != nullptr ? ring->transform : unseen, scalesize_);
  if (ring != nullptr) tint(*ring, kWhite.withAlpha(growth_.alpha));
  if (!grown) return;
  if (ring != nullptr) ring->transform.position.z = 1;
  state.feaver = FeverState::Run;
  Round::startfeavertime(state);
}

void ray::glassclash(Slot slot, Wave wave) {
  World& w = world();
  w.guarded("fever-run clear", [&] {
    const bool first = wave == Wave::First;
    Object& horizontal =
        w.byName(first ? names::halfClone(slot, 1) : cloneOf(names::secondWaveTemplate(slot, 1)));
    Object& vertical =
        w.byName(first ? names::halfClone(slot, 2) : cloneOf(names::secondWaveTemplate(slot, 2)));
    roundEnd_->takePair(horizontal, vertical,
                        first ? def_.glasseffect[slot] : def_.secondWave[slot]);
    sound();
  });
  // The run's last pair: a dynamic pair that fell due since the catch may come at once.
  if (slot.number == Slot::kCount && wave == Wave::Second) {
    w.behaviourOn<Round>(names::kController).feaver2end();
  }
}

void ray::endfeaver() {
  World& w = world();
  if (Object* ring = w.findByName(cloneOf(names::kFeverRing))) w.destroy(ring->id());
  if (def_.warerusource == nullptr) throw MissingObject("no fever-end pane");
  def_.warerusource->def.transform.scale = kPaneScale;
  Object& pane = w.instantiate(*def_.warerusource, kPanePosition);
  pane.transform.euler.x += 180;
  const Colour run = game_->glassBackdrop.run;
  tint(pane, run.withAlpha(run.a + kPaneOpacity));
  w.fracture().explode(w, pane.id());
  audioSource_.playOneShot(audioClip3_);
}

void ray::gameover() {
  roundEnd_->gameover();
  round().count = 0;
}

}  // namespace crosstap
